#include "painter/status_line.h"

#include <algorithm>
#include <array>
#include <string>

namespace b800 {

namespace {

constexpr std::uint8_t bar = 0x70;      // black on light grey
constexpr std::uint8_t key_name = 0x74; // red on light grey
constexpr int name_width = 12;          // an 8.3 name
constexpr int name_column = 1;          // 0-based
constexpr int mark_column = 13;
constexpr int position_width = 5; // "80,25", right-aligned; a larger page's takes more
constexpr int colours_width = 5;  // "15/15"
constexpr int tools_width = 5;

struct hint {
    const char* key;
    const char* does;
};
// The main keys, the first ones kept where the row has room for only some.
constexpr hint hints[] = {
    {"F1", "Help"}, {"F2", "Load"}, {"F3", "Save"}, {"F4", "As"}, {"Esc", "Quit"}};
constexpr std::size_t kept_hints[] = {0, 4, 2, 1, 3}; // Help, Quit, Save, Load, As

int width_of(const hint& h) {
    return static_cast<int>(std::char_traits<char>::length(h.key) +
                            std::char_traits<char>::length(h.does));
}

class cell_writer {
  public:
    explicit cell_writer(status_cells& cells) : cells_(pc::as_cells(cells)) {
        for (int i = 0; i < status_columns; ++i) {
            put(' ', bar);
        }
        col_ = 0;
    }
    void put(char ch, std::uint8_t attr) {
        if (col_ < status_columns) {
            cells_[col_] = {static_cast<std::uint8_t>(ch), attr};
            ++col_;
        }
    }
    void text(const std::string& s, std::uint8_t attr = bar) {
        for (char ch : s) {
            put(ch, attr);
        }
    }
    // Moves on to column `col` (0-based), leaving what lies between blank.
    void skip_to(int col) { col_ = col; }
    int column() const { return col_; }

  private:
    pc::cell_row cells_;
    int col_ = 0;
};

std::string shown_name(const std::string& name) {
    std::string part = name.empty() ? "new page" : file_part(name);
    if (static_cast<int>(part.size()) <= name_width) {
        return part;
    }
    return part.substr(0, name_width - 1) + "~";
}

// Key names in red, what they do in black, ending at the row's end: as many of them as fit
// after column `from` with a blank before them, in the order kept_hints gives.
void write_hints(cell_writer& out, int from) {
    std::array<bool, std::size(hints)> shown{};
    int width = -1;
    for (std::size_t i : kept_hints) {
        if (from + 1 + width + 1 + width_of(hints[i]) <= status_columns) {
            shown[i] = true;
            width += 1 + width_of(hints[i]);
        }
    }
    out.skip_to(status_columns - width);
    bool first = true;
    for (std::size_t i = 0; i < std::size(hints); ++i) {
        if (!shown[i]) {
            continue;
        }
        if (!first) {
            out.put(' ', bar);
        }
        first = false;
        out.text(hints[i].key, key_name);
        out.text(hints[i].does);
    }
}

std::string padded_left(const std::string& s, int width) {
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))),
                       ' ') +
           s;
}
std::string padded_right(std::string s, int width) {
    s.resize(std::max(s.size(), static_cast<std::size_t>(width)), ' ');
    return s;
}

} // namespace

status_cells status_line(const status_facts& f) {
    status_cells cells{};
    cell_writer out(cells);
    out.skip_to(name_column);
    out.text(shown_name(f.name));
    out.skip_to(mark_column);
    out.put(f.modified ? '*' : ' ', key_name);
    // From here the fields follow each other, one blank between them.
    out.text(padded_left(std::to_string(f.x) + "," + std::to_string(f.y), position_width));
    out.text(" " + std::to_string(f.width) + "x" + std::to_string(f.height) + " ");
    out.put('A', static_cast<std::uint8_t>(f.bc * 16 + f.fc));
    out.text(" " + padded_right(std::to_string(f.fc) + "/" + std::to_string(f.bc), colours_width));
    out.text(f.insert ? " INS " : " OVR ");
    out.put(static_cast<char>(f.graphic), bar);
    out.text(" " + padded_right(f.tools.substr(0, tools_width), tools_width) + " ");
    out.text(f.bright_backgrounds ? "Bright" : "Blink");
    if (f.own_font) {
        out.text(" Own font not shown"); // the key hints that still fit follow it
    }
    write_hints(out, out.column());
    return cells;
}

} // namespace b800
