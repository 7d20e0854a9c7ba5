// A program that draws before init_qwrite has no cell buffer to draw into: it ends with one
// line on standard error that names the start-up call it missed, not with a crash.
#include <functional>
#include <utility>
#include <vector>

#include "b800/screen/screen.h"
#include "support/headless.h"

namespace b800::test {
namespace {

using before_startup = headless;

constexpr const char* missed_startup =
    "^b800: init_qwrite must be called before the screen is used\n$";

TEST_F(before_startup, drawing_ends_with_one_line_naming_init_qwrite) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"print", [] { print(1, 1, "x"); }},
        {"printchr", [] { printchr(1, 1, 'x'); }},
        {"print_here", [] { print_here("x"); }},
        {"dma_read",
         [] {
             char text[2] = {};
             dma_read(1, 1, text, 1);
         }},
        {"hilight", [] { hilight(1, 1, 1, 0x70); }},
        {"ceol", [] { ceol(1, 1); }},
        {"cls", [] { cls(); }},
        {"alt_screen", [] { alt_screen(1); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(
            {
                scr = screen_structure{};
                call();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), missed_startup);
    }
}

} // namespace
} // namespace b800::test
