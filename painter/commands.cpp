/*
 * Answers two questions from command_table: which row a key runs, and how the key list of --help
 * reads. Both walk the rows in table order, so that order decides which row wins for a key and
 * which cells share a line.
 */
#include "painter/commands.h"

#include <algorithm>

namespace b800 {

namespace {

// The key list's columns: the left cell's keys and text, then the right cell's keys.
constexpr std::size_t left_keys_width = 16;
constexpr std::size_t left_text_width = 22;
constexpr std::size_t right_keys_width = 13;

std::string padded(const char* text, std::size_t width) {
    std::string s(text);
    s.resize(std::max(width, s.size()), ' ');
    return s;
}

bool runs(const command_row& row, std::uint16_t code) {
    for (const std::uint16_t key : row.keys) {
        // Tested before the match, so code 0 never matches the unused places in keys.
        if (key == 0) {
            return false;
        }
        if (key == code) {
            return true;
        }
    }
    return false;
}

} // namespace

const command_row* command_for_key(std::uint16_t code, char ch) {
    for (const command_row& row : command_table) {
        if (runs(row, code)) {
            return &row;
        }
    }
    // Only reached when no row has the key's code; the typing row lists no keys, so it has to be
    // found by its command.
    if (keys::is_printable(ch)) {
        for (const command_row& row : command_table) {
            if (row.what == command::type_character) {
                return &row;
            }
        }
    }
    return nullptr;
}

std::string usage_key_list() {
    std::string list = "Keys:\n";
    bool left = true;
    for (const command_row& row : command_table) {
        if (row.usage_keys == nullptr) {
            continue;
        }
        if (left) {
            list += "  " + padded(row.usage_keys, left_keys_width) +
                    padded(row.usage_text, left_text_width);
        } else {
            list += padded(row.usage_keys, right_keys_width) + row.usage_text + "\n";
        }
        left = !left;
    }
    // An odd number of cells leaves the last line without its newline.
    if (!left) {
        list += "\n";
    }
    return list;
}

} // namespace b800
