// Malformed files from a seeded generator: every reader gives a page or a clear message and
// never trusts a length, count or offset from the file.
#include <gtest/gtest.h>

#include "dialog/fuzz_random.h"
#include "formats/format.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using test::byte_mix;
using test::fuzz_rng;
using test::random_byte;

constexpr int iterations = 1500;

// Overwrites bytes in place, lowest byte first, and stops at the end of the file, so it never
// makes the text longer. With length 2, 4000 (0x0FA0) becomes A0 0F. A length above 4 would shift
// a 32-bit value too far.
void put_number(std::string& file, std::size_t at, std::size_t length, std::uint32_t value) {
    for (std::size_t i = 0; i < length && at + i < file.size(); ++i) {
        file[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// A SAUCE record whose claims (size, width, comment lines, data type) may be anything.
std::string lying_record(fuzz_rng& rng) {
    // Starts from a properly encoded record, so that readers recognise it and go on to the fields
    // falsified below. The offsets count from the record's first byte.
    sauce_record record;
    const auto bytes = encode_sauce(record);
    std::string text(bytes.begin(), bytes.end());
    const std::vector<std::uint32_t> numbers = {0, 1, 2, 40, 80, 255, 4000, 65535, 0xFFFFFFFF};
    put_number(text, 90, 4, rng.pick(numbers));                        // file size
    text[94] = static_cast<char>(rng.chance(70) ? rng.below(7) : 255); // data type
    // The cast keeps the low eight bits: 4000 becomes 160 here and 65535 becomes 255.
    text[95] = static_cast<char>(rng.pick(numbers));                   // file type
    put_number(text, 96, 2, rng.pick(numbers));                        // width
    put_number(text, 98, 2, rng.pick(numbers));                        // height
    text[104] = static_cast<char>(rng.pick(numbers));                  // comment lines
    text[105] = static_cast<char>(rng.below(256));
    return text;
}

// Pieces that random bytes would hardly ever form: whole sequences, sequences broken off before
// their final letter, numbers too large for an integer, far too many parameters, record
// identifiers in the middle of the art, and whole and broken UTF-8.
std::string ansi_fragment(fuzz_rng& rng) {
    const std::vector<std::string> parts = {
        "\x1B[",
        "\x1B[0m",
        "\x1B[1;5;37;44m",
        "\x1B[999999999999999999999999999A",
        "\x1B[65535;65535H",
        "\x1B[2J",
        "\x1B[K",
        "\x1B[s",
        "\x1B[u",
        "\x1B[?25l",
        "\x1B[38;5",
        "\x1B[;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;m",
        "\r\n",
        "\t",
        "\x1A",
        "COMNT",
        "SAUCE00",
        "\xE2\x94\x80",
        "\xC3",
        "\xEF\xBB\xBF",
    };
    return rng.pick(parts);
}

// The order of the steps matters. A header has to come first and a record last for readers to find
// them, so they are added once the body is done, and the cut comes at the end so that it can fall
// inside any part.
std::string malformed_file(fuzz_rng& rng) {
    const byte_mix mix{"\x1B[;0123456789mHJK\r\n\t\x1A", 30, 26, 20};
    std::string file;
    const int pieces = rng.below(60);
    for (int i = 0; i < pieces; ++i) {
        if (rng.chance(30)) {
            file += ansi_fragment(rng);
        } else if (rng.chance(10)) {
            // One random byte repeated up to 4999 times, for runs that go past the end of rows.
            file += std::string(static_cast<std::size_t>(rng.below(5000)), random_byte(rng, mix));
        } else {
            file += random_byte(rng, mix);
        }
    }
    if (rng.chance(10)) {
        // Replaces the body with exactly a page of bytes, or one or two more, to test the edge
        // between whole and half cells.
        file = std::string(page_bytes + static_cast<std::size_t>(rng.below(3)), 'x');
    }
    if (rng.chance(30)) {
        // A packed format's first bytes, then a header of any numbers and flags.
        const std::vector<std::string> magic = {std::string("XBIN\x1A"),
                                                std::string("\x18TUNDRA24"),
                                                std::string("\x04"
                                                            "1.4"),
                                                std::string("\x01")};
        std::string head = rng.pick(magic);
        for (int i = 0; i < 8; ++i) {
            // Small values of 0 to 3 make believable sizes and flags, which let a reader get
            // further than arbitrary bytes would.
            head += static_cast<char>(rng.chance(50) ? rng.below(4) : rng.below(256));
        }
        file = head + file;
    }
    if (rng.chance(40)) {
        if (rng.chance(50)) {
            // Left out at times, so that the record follows the art directly.
            file += '\x1A';
        }
        file += lying_record(rng);
    }
    rng.maybe_cut_short(file, 15);
    return file;
}

TEST(MalformedInput, EveryReaderGivesAPageOrAClearMessage) {
    // The seed is fixed, so each run makes the same files and the iteration number in a failure
    // leads back to its file.
    fuzz_rng rng(20261224);
    const picture before = testing::random_page(1, true);
    int refused = 0;
    for (int i = 0; i < iterations; ++i) {
        const std::string file = malformed_file(rng);
        for (const format_info& info : all_formats()) {
            if (!info.readable) {
                continue;
            }
            const format f = info.id;
            // Every reader starts from the same filled picture, so a change made before a refusal
            // shows.
            picture pic = before;
            const read_result result = read_picture(f, testing::bytes_of(file), pic);
            if (result.ok) {
                ASSERT_TRUE(size_allowed(pic.width, pic.height)) << "iteration " << i;
                // Cells are found from column and row, so a size that disagrees with the number of
                // cells would lead to reads outside them.
                ASSERT_EQ(pic.cells.size(), static_cast<std::size_t>(pic.width) * pic.height);
            } else {
                ++refused;
                ASSERT_FALSE(result.message.empty()) << "iteration " << i;
                ASSERT_EQ(pic.cells, before.cells) << "iteration " << i;
                ASSERT_EQ(pic.bright_backgrounds, before.bright_backgrounds);
            }
        }
    }
    EXPECT_GT(refused, 0) << "the generator must also make files the readers refuse";
}

} // namespace
} // namespace b800::formats
