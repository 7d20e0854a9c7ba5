// b800paint fed what no key is made of: escape sequences that never end, sequences longer than
// the key reader keeps, reports without a PC key, and random bytes. It keeps its page and
// goes on reading keys.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

using painter_hostile_input = painter_session;

struct hostile {
    const char* name;
    std::string bytes;
    friend void PrintTo(const hostile& h, std::ostream* os) { *os << h.name; }
};

class painter_hostile_sequence : public painter_session,
                                 public ::testing::WithParamInterface<hostile> {};

TEST_P(painter_hostile_sequence, is_dropped_and_the_page_stays) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"AB"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "AB"));
    terminal_.send(GetParam().bytes);
    terminal_.pump(std::chrono::milliseconds(300)); // longer than the key reader's wait
    keys({"C"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "ABC ")) << terminal_.row_text(1);
    EXPECT_TRUE(terminal_.alternate_screen());
    ASSERT_NO_FATAL_FAILURE(leave_without_saving());
    expect_exit(0);
}

INSTANTIATE_TEST_SUITE_P(
    table, painter_hostile_sequence,
    ::testing::Values(hostile{"osc", "\x1b]0;title"}, hostile{"dcs", "\x1bPq#0;2;0;0;0"},
                      hostile{"long_csi", "\x1b[" + std::string(300, '1')},
                      hostile{"long_osc", "\x1b]" + std::string(2000, 'x')},
                      hostile{"mouse_report", "\x1b[<4D"}, hostile{"private_csi", "\x1b[?5D"},
                      hostile{"empty_parameter_u", "\x1b[;5u"},
                      hostile{"device_attributes", "\x1b[>1;2c"}),
    [](const ::testing::TestParamInfo<hostile>& info) { return std::string(info.param.name); });

// Random bytes with escape sequences begun in them and never a lone Esc: the painter keeps
// running, and afterwards Esc (with whatever questions the random keys opened) ends it.
TEST_F(painter_hostile_input, random_bytes_leave_it_running_and_reading_keys) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    constexpr std::size_t total = 100000;
    std::mt19937 random(800);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 400);
    static const char* const starts[] = {"\x1b[", "\x1b]", "\x1bP", "\x1bO"};
    std::string bytes;
    while (bytes.size() < total) {
        const int b = byte(random);
        if (b == 0x1B) {
            bytes += starts[byte(random) % 4];
            for (int n = length(random); n > 0; --n) {
                bytes += static_cast<char>('0' + byte(random) % 12); // digits, ':' and ';'
            }
            continue;
        }
        bytes += static_cast<char>(b);
    }
    for (std::size_t sent = 0; sent < bytes.size(); sent += 512) {
        terminal_.send(std::string_view(bytes).substr(sent, 512));
        terminal_.pump(std::chrono::milliseconds(1));
    }
    terminal_.pump(std::chrono::milliseconds(500));
    ASSERT_EQ(terminal_.wait_exit(std::chrono::milliseconds(1)), -1) << "ended by random bytes";
    EXPECT_TRUE(terminal_.alternate_screen());
    // Esc closes whatever the random keys opened; N declines the saves it may offer.
    int status = -1;
    for (int i = 0; i < 10 && status == -1; ++i) {
        keys({xterm::esc, "n"});
        status = terminal_.wait_exit(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    RecordProperty("random_bytes", static_cast<int>(bytes.size()));
}

} // namespace
} // namespace b800::test
