#pragma once
// A run of the page editor on a script of keys (each with the shift flags held) and mouse
// events; `look` steps record the colour page and the cursor at that point of the script.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "painter/page_editor.h"
#include "painter_fixture.h"
#include "support/scripted_input.h"

namespace b800::test {

class mouse_script {
  public:
    void keys(std::initializer_list<std::uint16_t> codes, std::uint8_t flags = 0) {
        for (auto code : codes) {
            input->then([code, flags] {
                pc::current().shift_flags = flags;
                pc::push_key(code);
            });
        }
    }
    void repeat(std::uint16_t code, int times, std::uint8_t flags = 0) {
        for (int i = 0; i < times; ++i) {
            keys({code}, flags);
        }
    }
    void text(const std::string& t) {
        for (char c : t) {
            keys({pc::key_for_char(static_cast<std::uint8_t>(c))});
        }
    }
    void mouse(std::initializer_list<input_step> steps, std::uint8_t flags = 0) {
        for (const auto& step : steps) {
            input->then([step, flags] {
                pc::current().shift_flags = flags;
                deliver(step);
            });
        }
    }
    // Records the page as the screen shows it at this point of the script.
    void look() {
        input->then([this] {
            shots.push_back(read_colour_page());
            cursors.push_back(hardware_cursor());
            pc::push_key(0x0000); // no key of the editor: the wait goes on
        });
    }

  protected:
    // A fresh machine whose drive C: is the scratch folder, and an empty script.
    void start_on_scratch_drive() {
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
        input = std::make_unique<scripted_input>();
    }
    // Leaves the editor without saving and runs the script.
    void run(const editor_options& options = {}) {
        keys({keys::esc, pc::key_for_char('n')});
        EXPECT_EQ(create_page(options), 0);
    }

    scratch_dir dir;
    std::unique_ptr<scripted_input> input;
    std::vector<page_bytes> shots;
    std::vector<cursor_state> cursors;
};

} // namespace b800::test
