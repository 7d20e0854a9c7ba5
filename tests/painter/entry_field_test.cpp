// The painter's name entries: an offered name is replaced by typing and kept by editing keys.
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "editor_script.h"
#include "painter/page_editor.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter;                        // YES is highlighted first
const std::vector<std::uint16_t> no = {keys::right, keys::enter}; // the NO button

TEST(painter_entry_fields, f4_replaces_the_offered_name_when_typed_and_edits_it_otherwise) {
    scratch_dir dir;
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    const auto r = run_editor(editor_script{}
                                  .text("A")
                                  .keys({keys::f4, yes})
                                  .text("OLD.SCN")
                                  .keys({keys::enter})
                                  .text("B")
                                  .keys({keys::f4, yes})
                                  .text("NEW.SCN") // the offered OLD.SCN goes at the first key
                                  .keys({keys::enter})
                                  .text("C")
                                  .keys({keys::f4, yes, keys::backspace})
                                  .text("X") // Backspace kept NEW.SCN: NEW.SCX
                                  .keys({keys::enter, keys::esc})
                                  .keys(no));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"NEW.SCN", "NEW.SCX", "OLD.SCN"}));
    // The typed characters of each page, every second byte from the first cell on.
    const auto typed = [&dir](const char* name, std::size_t count) {
        const std::vector<std::uint8_t> bytes = dir.read(name);
        std::string text;
        for (std::size_t i = 0; i < count && i * 2 < bytes.size(); ++i) {
            text += static_cast<char>(bytes[i * 2]);
        }
        return text;
    };
    EXPECT_EQ(typed("OLD.SCN", 2), "A ");
    EXPECT_EQ(typed("NEW.SCN", 3), "AB ");
    EXPECT_EQ(typed("NEW.SCX", 4), "ABC ");
    EXPECT_FALSE(typing_replaces_offered_text) << "the painter leaves the option as it found it";
}

} // namespace
} // namespace b800::test
