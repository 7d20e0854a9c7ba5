// A key wait may throw (the terminal has gone, a test's script has ended). The edit windows
// then close on the way out: no window, save buffer or changed cell stays behind.
#include <functional>
#include <stdexcept>
#include <vector>

#include "b800/input/line_editor.h"
#include "b800/pc/heap.h"
#include "field_fixture.h"

namespace b800::test {
namespace {

class thrown_key_wait : public field_test {};

std::vector<std::uint8_t> whole_display() {
    return {display_memory(), display_memory() + 4000};
}

TEST_F(thrown_key_wait, closes_the_edit_windows_on_the_way_out) {
    struct edit_case {
        const char* name;
        std::function<void()> run;
        bool keeps_current; // scr.current is as before the call when it returns
    };
    const std::vector<edit_case> cases = {
        {"win_gets",
         [] {
             char text[21] = "abc";
             win_gets(10, 5, single_frame, "Gets", 0x1F, 0x1E, text, 20);
         },
         false},
        {"win_getfield",
         [] {
             char text[21] = "abc";
             std::int16_t at = 0;
             win_getfield(10, 5, single_frame, "Field", 0x1F, 0x1E, text, 20, &at);
         },
         true},
        {"field_input",
         [] {
             field_structure form[] = {{"Name", nullptr, "Your name", 1, 20, 2, 2}, {nullptr}};
             field_make(form);
             struct release_fields {
                 field_structure* form;
                 ~release_fields() { field_delete(form); }
             } release{form};
             field_input(form, 10, 5, 0x1E, 0x70, "Form");
         },
         false},
    };
    for (int r = 1; r <= 25; ++r) {
        print(1, r, std::string(80, static_cast<char>('a' + r)).c_str());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scr.current = 0x4E;
        const auto before = whole_display();
        const auto live = pc::heap_live_blocks();
        EXPECT_THROW(c.run(), std::runtime_error);
        EXPECT_EQ(scr.ptr, 0) << "a window stayed open";
        EXPECT_EQ(scr.active, 0);
        EXPECT_EQ(pc::heap_live_blocks(), live) << "a save buffer stayed behind";
        EXPECT_TRUE(whole_display() == before) << "the screen under the window was not restored";
        if (c.keeps_current) {
            EXPECT_EQ(scr.current, 0x4E);
        }
    }
}

} // namespace
} // namespace b800::test
