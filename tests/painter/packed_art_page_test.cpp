// Files of the packed art formats opened in the painter by name: each shows its cells, a file
// with colours of its own is shown in them, and F3 cannot write the format back over the file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/display_page.h"
#include "b800/pc/keymap.h"
#include "editor_script.h"

namespace b800::test {
namespace {

using bytes = std::vector<std::uint8_t>;

// Appends bytes one by one (a range insert into a vector just made trips GCC 12's bounds
// warning in optimised builds).
void append(bytes& file, std::initializer_list<std::uint8_t> more) {
    for (const std::uint8_t b : more) {
        file.push_back(b);
    }
}

// A font whose every glyph is a solid block, and "hi" in yellow on blue as the first cells.
bytes artworx() {
    bytes file = {1};
    for (int entry = 0; entry < 64; ++entry) {
        append(file, {static_cast<std::uint8_t>(entry), 0, static_cast<std::uint8_t>(63 - entry)});
    }
    file.resize(file.size() + 256 * 16, 0xFF);
    append(file, {'h', 0x1E, 'i', 0x1E});
    return file;
}

bytes ice_draw() {
    bytes file = {0x04, '1', '.', '4', 0, 0, 0, 0, 79, 0, 0, 0}; // 80 × 1
    append(file, {'h', 0x1E, 'i', 0x1E, 0x01, 0x00, 78, 0, ' ', 0x1E});
    file.resize(file.size() + 256 * 16, 0xFF);
    for (int n = 0; n < 16; ++n) {
        append(file, {static_cast<std::uint8_t>(63 - n), static_cast<std::uint8_t>(n), 0});
    }
    return file;
}

bytes text_file(std::string_view text) {
    return bytes(text.begin(), text.end());
}

struct packed_case {
    const char* name;
    bytes file;
    std::uint8_t attr; // of the cells "hi"
    bool own_colours;
};

// The page's first two cells and the colours the adapter draws in, at the editor's first wait
// for a key; then F3 and YES, and the screen after it.
struct opened_page {
    std::string first_cells;
    std::uint8_t attr = 0;
    pc::colour_table colours{};
    std::string after_save;
};

opened_page open_and_save(const std::string& name) {
    const std::vector<std::uint16_t> script = {keys::f3, keys::enter, keys::enter, keys::esc,
                                               pc::key_for_char('n')};
    opened_page opened;
    std::size_t next = 0;
    pc::current().key_wait = [&](const char* wait) {
        if (next == script.size()) {
            throw std::runtime_error(std::string("editor still waiting in ") + wait);
        }
        const page_bytes page = read_colour_page();
        if (next == 0) {
            opened.first_cells = text_of(page, 1, 1, 2);
            opened.attr = attr_of(page, 1, 1);
            opened.colours = pc::displayed_page_of(pc::current()).colours;
        } else if (next == 2) {
            opened.after_save = page_text(page);
        }
        pc::push_key(script[next++]);
    };
    editor_options options;
    options.file = name;
    EXPECT_EQ(create_page(options), 0);
    return opened;
}

using packed_art_page = named_page_test;

TEST_F(packed_art_page, each_format_opens_with_its_cells_and_is_never_written_over) {
    const packed_case cases[] = {
        {"ART.ADF", artworx(), 0x1E, true},
        {"ART.IDF", ice_draw(), 0x1E, true},
        {"ART.PCB", text_file("@X1Ehi"), 0x1E, false},
        {"ART.TND", text_file("\x18TUNDRA24hi"), 0x00, false}, // black on black until a colour
    };
    for (const packed_case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        dir.write(c.name, c.file);
        const opened_page opened = open_and_save(c.name);
        EXPECT_EQ(opened.first_cells, "hi");
        EXPECT_EQ(opened.attr, c.attr);
        EXPECT_EQ(opened.colours != pc::vga_colour_table, c.own_colours);
        EXPECT_NE(opened.after_save.find("can be read, not written"), std::string::npos)
            << opened.after_save;
        EXPECT_EQ(dir.read(c.name), c.file) << "the file is left as it was";
    }
}

} // namespace
} // namespace b800::test
