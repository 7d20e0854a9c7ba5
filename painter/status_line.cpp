#include "painter/status_line.h"

#include <cstdio>
#include <string>

namespace b800 {

namespace {

constexpr std::uint8_t bar = 0x70;      // black on light grey
constexpr std::uint8_t key_name = 0x74; // red on light grey
constexpr int name_width = 12;          // an 8.3 name
constexpr char hints[] = "F1 Help F2 Load F3 Save F4 As Esc Quit";

class cell_writer {
  public:
    explicit cell_writer(status_cells& cells) : cells_(cells) {
        for (int i = 0; i < status_columns; ++i) {
            put(' ', bar);
        }
        col_ = 0;
    }
    void put(char ch, std::uint8_t attr) {
        if (col_ < status_columns) {
            cells_[col_ * 2] = static_cast<std::uint8_t>(ch);
            cells_[col_ * 2 + 1] = attr;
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
    status_cells& cells_;
    int col_ = 0;
};

std::string shown_name(const std::string& name) {
    const std::string part = name.empty() ? "new page" : file_part(name);
    if (static_cast<int>(part.size()) <= name_width) {
        return part;
    }
    return part.substr(0, name_width - 1) + "~";
}

// Key names in red, what they do in black.
void write_hints(cell_writer& out) {
    bool in_key = true;
    for (const char* p = hints; *p != '\0'; ++p) {
        if (*p == ' ') {
            in_key = !in_key;
        }
        out.put(*p, in_key && *p != ' ' ? key_name : bar);
    }
}

} // namespace

status_cells status_line(const status_facts& f) {
    status_cells cells{};
    cell_writer out(cells);
    out.skip_to(1);
    out.text(shown_name(f.name));
    out.skip_to(1 + name_width);
    out.put(f.modified ? '*' : ' ', key_name);
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%5s",
                  (std::to_string(f.x) + "," + std::to_string(f.y)).c_str());
    out.skip_to(out.column() + 1);
    out.text(number.data());
    out.skip_to(out.column() + 1);
    const auto selected = static_cast<std::uint8_t>(f.bc * 16 + f.fc);
    out.text("Ab", selected);
    out.text(std::to_string(f.fc) + "/" + std::to_string(f.bc));
    out.skip_to(29);
    out.text(f.insert ? "INS" : "OVR");
    out.skip_to(33);
    out.put(static_cast<char>(f.graphic), bar);
    out.skip_to(35);
    out.text(f.tools.substr(0, 7));
    out.skip_to(status_columns - static_cast<int>(sizeof hints - 1));
    write_hints(out);
    return cells;
}

} // namespace b800
