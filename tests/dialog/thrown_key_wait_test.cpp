// A key wait may throw (the terminal has gone, a test's script has ended). The dialogs then
// close their windows and release what they hold on the way out: no window, heap block or
// changed cell stays behind.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/help.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "b800/window/window.h"
#include "help_fixture.h"

namespace b800::test {
namespace {

class thrown_key_wait : public help_test {};

TEST_F(thrown_key_wait, closes_the_dialog_windows_and_releases_their_copies) {
    const std::string help_file = write_file(example_help);
    struct dialog_case {
        const char* name;
        std::function<void()> run;
        std::vector<std::uint16_t> keys; // answered before the wait that throws
        bool keeps_current;              // scr.current is as before when it returns
    };
    const std::vector<dialog_case> cases = {
        {"messagebox", [] { messagebox("Leave?", " Quit ", single_frame, button_yes); }, {}, true},
        {"inputbox",
         [] {
             char text[21] = "abc";
             inputbox("Your name", single_frame, text, 20);
         },
         {},
         false},
        // Two pages into the history, so that page copies and history labels are held.
        {"helpbrowser",
         [&help_file] { helpbrowser("Main", help_file.c_str()); },
         {keys::enter},
         false},
    };
    for (int r = 1; r <= 25; ++r) {
        print(1, r, std::string(80, static_cast<char>('a' + r)).c_str());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.keys);
        scr.current = 0x4E;
        const screen_shot before = capture();
        const auto leaked = leaked_blocks();
        EXPECT_THROW(c.run(), std::runtime_error);
        EXPECT_EQ(keys_used(), c.keys.size());
        EXPECT_EQ(scr.ptr, 0) << "a window stayed open";
        EXPECT_EQ(scr.active, 0);
        EXPECT_EQ(leaked_blocks(), leaked) << "a save buffer or a copy stayed behind";
        EXPECT_TRUE(capture() == before) << "the screen under the dialog was not restored";
        if (c.keeps_current) {
            EXPECT_EQ(scr.current, 0x4E);
        }
    }
}

} // namespace
} // namespace b800::test
