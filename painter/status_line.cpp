#include "painter/status_line.h"

#include <cstdio>
#include <string>

namespace b800 {

namespace {

constexpr std::uint8_t bar = 0x70;      // black on light grey
constexpr std::uint8_t key_name = 0x74; // red on light grey
constexpr int name_width = 12;          // an 8.3 name
// Where each field starts (0-based columns): the row is full, so the fields are fixed.
constexpr int name_column = 1;
constexpr int mark_column = 13;
constexpr int position_column = 14; // "80,25" right-aligned in 5 cells
constexpr int sample_column = 20;   // one cell in the chosen colours
constexpr int colours_column = 22;  // "15/15"
constexpr int mode_column = 28;
constexpr int graphic_column = 32;
constexpr int tools_column = 34;
constexpr int tools_width = 5;
constexpr int blink_column = 40;

struct hint {
    const char* key;
    const char* does;
};
constexpr hint hints[] = {
    {"F1", "Help"}, {"F2", "Load"}, {"F3", "Save"}, {"F4", "As"}, {"Esc", "Quit"}};

// The hints' width: key and word together, a blank between hints.
constexpr int hints_width() {
    int width = -1;
    for (const hint& h : hints) {
        width += static_cast<int>(std::char_traits<char>::length(h.key) +
                                  std::char_traits<char>::length(h.does)) +
                 1;
    }
    return width;
}
static_assert(blink_column + 7 <= status_columns - hints_width());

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

// Key names in red, what they do in black, ending at the row's end.
void write_hints(cell_writer& out) {
    out.skip_to(status_columns - hints_width());
    for (const hint& h : hints) {
        if (out.column() > status_columns - hints_width()) {
            out.put(' ', bar);
        }
        out.text(h.key, key_name);
        out.text(h.does);
    }
}

} // namespace

status_cells status_line(const status_facts& f) {
    status_cells cells{};
    cell_writer out(cells);
    out.skip_to(name_column);
    out.text(shown_name(f.name));
    out.skip_to(mark_column);
    out.put(f.modified ? '*' : ' ', key_name);
    std::array<char, 16> position{};
    std::snprintf(position.data(), position.size(), "%5s",
                  (std::to_string(f.x) + "," + std::to_string(f.y)).c_str());
    out.skip_to(position_column);
    out.text(position.data());
    out.skip_to(sample_column);
    out.put('A', static_cast<std::uint8_t>(f.bc * 16 + f.fc));
    out.skip_to(colours_column);
    out.text(std::to_string(f.fc) + "/" + std::to_string(f.bc));
    out.skip_to(mode_column);
    out.text(f.insert ? "INS" : "OVR");
    out.skip_to(graphic_column);
    out.put(static_cast<char>(f.graphic), bar);
    out.skip_to(tools_column);
    out.text(f.tools.substr(0, tools_width));
    out.skip_to(blink_column);
    out.text(f.bright_backgrounds ? "Bright" : "Blink");
    write_hints(out);
    return cells;
}

} // namespace b800
