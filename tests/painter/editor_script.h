#pragma once
// A whole run of the page editor on a script of keys, with the screen recorded at every wait.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "painter/page_editor.h"
#include "painter_fixture.h"

namespace b800::test {

struct editor_script {
    std::vector<std::uint16_t> codes;

    editor_script& keys(std::initializer_list<std::uint16_t> k) {
        codes.insert(codes.end(), k);
        return *this;
    }
    editor_script& repeat(std::uint16_t code, int times) {
        codes.insert(codes.end(), static_cast<std::size_t>(times), code);
        return *this;
    }
    editor_script& keys(const std::vector<std::uint16_t>& k) {
        codes.insert(codes.end(), k.begin(), k.end());
        return *this;
    }
    editor_script& text(std::string_view t) {
        for (char c : t) {
            codes.push_back(pc::key_for_char(static_cast<std::uint8_t>(c)));
        }
        return *this;
    }
    // Moves the cursor to (x, y) from wherever it is: the editor clamps at the edges.
    editor_script& go_to(int x, int y) {
        return keys({keys::home})
            .repeat(keys::up, 24)
            .repeat(keys::down, y - 1)
            .repeat(keys::right, x - 1);
    }
};

// Runs the editor to its end on `s`: records[i] is the screen while key i was awaited.
inline std::vector<wait_record> run_editor(const editor_script& s,
                                           const editor_options& options = {}) {
    std::vector<wait_record> records;
    std::size_t next = 0;
    pc::current().key_wait = [&](const char* wait) {
        if (next == s.codes.size()) {
            throw std::runtime_error(std::string("editor still waiting in ") + wait);
        }
        records.push_back({wait, read_colour_page(), hardware_cursor()});
        pc::push_key(s.codes[next++]);
    };
    EXPECT_EQ(create_page(options), 0);
    EXPECT_EQ(next, s.codes.size());
    return records;
}

// A run that also keeps the status line shown at each wait for a key.
struct status_run {
    std::vector<wait_record> waits;
    std::vector<status_cells> status; // status[i]: the line while key i was awaited
    bool hidden_at_end = false;
};

inline status_run run_editor_with_status(const editor_script& s) {
    status_run run;
    status_cells shown{};
    editor_options options;
    options.status.show = [&](const status_cells& cells) { shown = cells; };
    options.status.hide = [&] { run.hidden_at_end = true; };
    std::size_t next = 0;
    pc::current().key_wait = [&](const char* wait) {
        if (next == s.codes.size()) {
            throw std::runtime_error(std::string("editor still waiting in ") + wait);
        }
        run.waits.push_back({wait, read_colour_page(), hardware_cursor()});
        run.status.push_back(shown);
        pc::push_key(s.codes[next++]);
    };
    EXPECT_EQ(create_page(options), 0);
    EXPECT_EQ(next, s.codes.size());
    return run;
}

// A test on a machine whose drive C: is a scratch folder of its own.
class editor_on_scratch_drive : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    // A fresh machine on the same folder.
    void start() { fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}}); }
    scratch_dir dir;
};

inline std::string status_text(const status_cells& cells, int col = 1, int length = 80) {
    std::string text;
    for (int c = col; c < col + length; ++c) {
        text += static_cast<char>(cells[(c - 1) * 2]);
    }
    return text;
}

// The page's text, row after row, each ended by a line break.
inline std::string page_text(const page_bytes& p) {
    std::string s;
    for (int row = 1; row <= 25; ++row) {
        s += text_of(p, row) + "\n";
    }
    return s;
}

inline bool shows(const wait_record& r, const std::string& text) {
    return page_text(r.page).find(text) != std::string::npos;
}

// A machine whose drive C is a scratch folder, and the editor started on a named page there.
class named_page_test : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void restart() {
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    }
    std::vector<wait_record> edit_file(const std::string& name, const editor_script& s) {
        editor_options options;
        options.file = name;
        return run_editor(s, options);
    }
    scratch_dir dir;
};

} // namespace b800::test
