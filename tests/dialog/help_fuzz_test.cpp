// Random and truncated help files through the reader and the browser. Seeded, so a failing
// iteration can be replayed; the sanitizers catch what the checks below do not.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "b800/dialog/help.h"
#include "b800/input/keys.h"
#include "fuzz_random.h"
#include "help_fixture.h"

namespace b800::test {
namespace {

constexpr unsigned seed = 0xB800;

// Bytes that matter to the format come often; any other byte may come too.
constexpr char help_structure[] = {'#', ';', '\\', ' ', '\n', '\r', '\0', '\x1A'};
constexpr byte_mix help_bytes{{help_structure, sizeof help_structure}, 30, 4, 70};

// The length runs from 0 to max_length inclusive, hence the + 1. Plain letters come from a to d
// alone, so short labels and link targets often coincide and duplicate labels turn up.
std::string random_text(fuzz_rng& rng, int max_length) {
    std::string s(static_cast<std::size_t>(rng.below(max_length + 1)), ' ');
    for (char& c : s) {
        c = rng.chance(90) ? static_cast<char>('a' + rng.below(4)) : random_byte(rng, help_bytes);
    }
    return s;
}

// A file shaped like a help file, with sizes around and beyond every limit, and the labels of
// its pages.
std::string random_help_file(fuzz_rng& rng, std::vector<std::string>& labels) {
    std::string file;
    const int pages = rng.below(6);
    for (int p = 0; p < pages; ++p) {
        const std::string label = random_text(rng, rng.chance(10) ? 120 : 6);
        labels.push_back(label);
        file += "#" + label + std::string(static_cast<std::size_t>(rng.below(3)), ' ');
        const int links = rng.chance(10) ? rng.below(100) : rng.below(5);
        for (int l = 0; l < links; ++l) {
            // The current label is already in the list, so a link can lead to its own page or an
            // earlier one; a random target may match no page at all.
            file += "\\" + (rng.chance(50) && !labels.empty()
                                ? rng.pick(labels)
                                : random_text(rng, rng.chance(5) ? 300 : 8));
        }
        file += rng.chance(5) ? "\r\n" : "\n";
        const int lines = rng.chance(10) ? rng.below(120) : rng.below(20);
        for (int l = 0; l < lines; ++l) {
            file.append(";").append(random_text(rng, rng.chance(5) ? 400 : 70)).append("\n");
        }
        if (rng.chance(50)) {
            // Without a leading ';' this is stray text between pages, though its random bytes may
            // still begin with '#' or ';'.
            file += random_text(rng, 10) + "\n";
        }
    }
    // Cutting comes last and leaves `labels` alone, so the list can name pages that are no longer
    // in the file.
    rng.maybe_cut_short(file, 50);
    return file;
}

std::string random_bytes(fuzz_rng& rng) {
    std::string s(static_cast<std::size_t>(rng.below(rng.chance(10) ? 3000 : 400)), ' ');
    for (char& c : s) {
        c = random_byte(rng, help_bytes);
    }
    return s;
}

void expect_within_limits(const helppage& ht) {
    ASSERT_GE(ht.nlabel, 0);
    ASSERT_LE(ht.nlabel, help_max_links);
    ASSERT_GE(ht.nline, 0);
    ASSERT_LE(ht.nline, help_max_lines);
    for (int i = 0; i < help_max_links; ++i) {
        // Exactly the first nlabel pointers must be set: with nlabel 3, entries 0 to 2 are set and
        // the rest null. A failed ASSERT leaves this function at once, so strlen below never gets
        // a null pointer; the calling test goes on.
        ASSERT_EQ(ht.label[i] != nullptr, i < ht.nlabel) << i;
        if (i < ht.nlabel) {
            EXPECT_LE(std::strlen(ht.label[i]), static_cast<std::size_t>(help_label_chars));
        }
    }
    for (int i = 0; i < help_max_lines; ++i) {
        ASSERT_EQ(ht.page_buffer[i] != nullptr, i < ht.nline) << i;
        if (i < ht.nline) {
            EXPECT_LE(std::strlen(ht.page_buffer[i]), static_cast<std::size_t>(help_line_chars));
        }
    }
}

std::vector<std::uint16_t> random_keys(fuzz_rng& rng) {
    static constexpr std::uint16_t choice[] = {keys::enter, keys::alt_f1, keys::down, keys::up,
                                               keys::left,  keys::right,  keys::f1};
    // The vector shares its name with the namespace. keys::esc below still compiles because lookup
    // of a name before :: skips variables.
    std::vector<std::uint16_t> keys(static_cast<std::size_t>(rng.below(60)));
    for (auto& k : keys) {
        k = choice[rng.below(sizeof choice / sizeof choice[0])];
    }
    keys.push_back(keys::esc); // Esc leaves the browser from any page
    return keys;
}

using help_fuzz = help_test;

TEST_F(help_fuzz, the_reader_keeps_every_limit_on_random_files) {
    fuzz_rng rng(seed);
    for (int iteration = 0; iteration < 400; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        std::vector<std::string> labels;
        const std::string file = rng.chance(70) ? random_help_file(rng, labels) : random_bytes(rng);
        // These three give the loop below something to look up even when the file came from
        // random_bytes and no label is known.
        labels.insert(labels.end(), {"", "a", random_text(rng, 4)});
        const auto path = write_file(file);
        helppage ht{};
        for (const auto& label : labels) {
            // The same ht takes one page after another and is closed once, after the loop. The
            // block count returns to 0 only if no open loses the blocks of the page it replaces.
            const int found = hptf_open(path.c_str(), label.c_str(), &ht);
            ASSERT_TRUE(found == 0 || found == 1);
            expect_within_limits(ht);
            if (found == 0) {
                EXPECT_EQ(ht.nlabel + ht.nline, 0);
            }
        }
        hptf_close(&ht);
        ASSERT_EQ(leaked_blocks(), 0);
    }
}

TEST_F(help_fuzz, the_browser_survives_random_files_and_keys) {
    fuzz_rng rng(seed + 1);
    for (int iteration = 0; iteration < 120; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        // The framework has already run SetUp once; calling it again gives each iteration a fresh
        // machine and a new starting count for leaked_blocks().
        SetUp();
        std::vector<std::string> labels;
        const std::string file = random_help_file(rng, labels);
        const std::string first = labels.empty() ? "a" : labels.front();
        const auto path = write_file(file);
        const auto before = capture();
        const auto keys = random_keys(rng);
        script(keys);
        // The result must be 0 even if the cut file no longer holds the first label.
        EXPECT_EQ(helpbrowser(first.c_str(), path.c_str()), 0);
        EXPECT_EQ(capture(), before);
        EXPECT_EQ(scr.ptr, 0);
        ASSERT_EQ(leaked_blocks(), 0);
        TearDown();
    }
}

} // namespace
} // namespace b800::test
