// Random and truncated message files through the message-file reader and its box. Seeded, so
// a failing iteration can be replayed; the sanitizers catch what the checks below do not.
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "b800/window/window.h"
#include "fuzz_random.h"
#include "help_fixture.h"

namespace b800::test {
namespace {

// Bytes that matter to the format come now and then among letters and any other byte.
constexpr char message_structure[] = {'#', '\n', '\r', ' ', '-', '+', '\0', '\x1A', '7'};
constexpr byte_mix message_bytes{{message_structure, sizeof message_structure}, 15, 26, 80};

std::string random_text(fuzz_rng& rng, int max_length) {
    std::string s(static_cast<std::size_t>(rng.below(max_length + 1)), ' ');
    for (char& c : s) {
        c = random_byte(rng, message_bytes);
    }
    return s;
}

// Numbered messages with texts around and beyond the line and text limits, then perhaps cut
// short; `numbers` gets the header numbers written.
std::string random_message_file(fuzz_rng& rng, std::vector<int>& numbers) {
    std::string file;
    const int messages = rng.below(8);
    for (int m = 0; m < messages; ++m) {
        const int number = rng.chance(20) ? rng.below(200000) - 100000 : rng.below(10);
        numbers.push_back(number);
        file.append("#").append(static_cast<std::size_t>(rng.below(2)), ' ');
        file.append(std::to_string(number)).append(rng.chance(10) ? random_text(rng, 5) : "");
        file.append("\n");
        const int lines = rng.chance(10) ? rng.below(60) : rng.below(12);
        for (int l = 0; l < lines; ++l) {
            file += random_text(rng, rng.chance(10) ? 500 : 70) + "\n";
        }
    }
    rng.maybe_cut_short(file, 40);
    return file;
}

using messageboxfile_fuzz = help_test;

TEST_F(messageboxfile_fuzz, random_message_files_show_a_box_and_restore_the_screen) {
    fuzz_rng rng(0xB800);
    for (int iteration = 0; iteration < 300; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        SetUp();
        std::vector<int> numbers;
        const std::string file = rng.chance(80) ? random_message_file(rng, numbers)
                                                : random_text(rng, rng.chance(10) ? 5000 : 500);
        const int number = !numbers.empty() && rng.chance(80) ? rng.pick(numbers) : rng.below(20);
        const auto path = write_file(file, "messages.txt");
        const auto before = capture();
        script({keys::enter});
        EXPECT_EQ(messageboxfile(path.c_str(), single_frame, number, button_ok), button_ok);
        EXPECT_EQ(keys_used(), 1u);
        EXPECT_EQ(capture(), before);
        EXPECT_EQ(scr.ptr, 0);
        ASSERT_EQ(leaked_blocks(), 0);
        TearDown();
    }
}

} // namespace
} // namespace b800::test
