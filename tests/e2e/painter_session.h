#pragma once
// The real b800paint in a pseudo-terminal, started in a scratch directory that holds copies of
// the start images, with helpers to reach the page editor and to drive it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "b800/pc/code_page.h"
#include "b800/testing/temporary_folder.h"
#include "term/pty_terminal.h"

namespace b800::test {

inline const std::string painter_binary = B800_BINARY_DIR "/b800paint";
inline const std::filesystem::path painter_source = B800_SOURCE_DIR "/painter/b800paint_main.cpp";

// Skips the test in a tree without the painter; where its source is, the binary must be too.
#define B800_REQUIRE_PAINTER()                                                                     \
    do {                                                                                           \
        if (!std::filesystem::exists(::b800::test::painter_source)) {                              \
            GTEST_SKIP() << "this tree has no painter";                                            \
        }                                                                                          \
        ASSERT_TRUE(std::filesystem::exists(::b800::test::painter_binary))                         \
            << ::b800::test::painter_binary;                                                       \
    } while (false)
inline const std::filesystem::path painter_data = B800_SOURCE_DIR "/painter/data";

// Keys as xterm sends them with the keypad in application mode.
namespace xterm {
inline constexpr const char* up = "\x1bOA";
inline constexpr const char* down = "\x1bOB";
inline constexpr const char* right = "\x1bOC";
inline constexpr const char* left = "\x1bOD";
inline constexpr const char* home = "\x1bOH";
inline constexpr const char* ins = "\x1b[2~";
inline constexpr const char* backspace = "\x7f";
inline constexpr const char* f1 = "\x1bOP";
inline constexpr const char* f2 = "\x1bOQ";
inline constexpr const char* f3 = "\x1bOR";
inline constexpr const char* f4 = "\x1bOS";
inline constexpr const char* enter = "\r";
inline constexpr const char* ctrl_z = "\x1a";
inline constexpr const char* ctrl_y = "\x19";
inline constexpr const char* f5 = "\x1b[15~";
inline constexpr const char* f6 = "\x1b[17~";
inline constexpr const char* f7 = "\x1b[18~";
inline constexpr const char* f8 = "\x1b[19~";
inline constexpr const char* f9 = "\x1b[20~";
inline constexpr const char* shift_f5 = "\x1b[15;2~";
inline constexpr const char* esc = "\x1b";
} // namespace xterm

using scratch_directory = b800::testing::temporary_folder;

// Row `row` (1-based) of a screen image file as UTF-8 text.
inline std::string image_row(const std::filesystem::path& file, int row) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string text;
    for (int col = 0; col < 80; ++col) {
        const std::size_t at = (static_cast<std::size_t>(row - 1) * 80 + col) * 2;
        const auto byte = at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0x20;
        pc::append_utf8(text, pc::glyph_of(byte));
    }
    return text;
}

class painter_session : public ::testing::Test {
  protected:
    explicit painter_session(int rows = 25, int columns = 80) : terminal_(rows, columns) {}

    void SetUp() override {
        B800_REQUIRE_PAINTER();
        for (const char* image : {"intro.scn", "disclaim.scn"}) {
            std::filesystem::copy_file(painter_data / image, dir_.root() / image);
        }
    }

    // The painter keeps changed pages in a state folder of the test's own.
    void start(const environment& env = {{"TERM", "xterm-256color"}}) {
        environment with_state = env;
        with_state.emplace_back("XDG_STATE_HOME", state_home().string());
        terminal_.start_program(painter_binary, dir_.root().string(), with_state);
    }

    // b800paint started in the scratch folder with the arguments `args` after its name.
    void start_with(const std::vector<std::string>& args,
                    const environment& env = {{"TERM", "xterm-256color"}}) {
        environment with_state = env;
        with_state.emplace_back("XDG_STATE_HOME", state_home().string());
        terminal_.start(
            [&] {
                if (chdir(dir_.root().c_str()) != 0) {
                    return 126;
                }
                std::vector<char*> argv{const_cast<char*>("b800paint")};
                for (const std::string& arg : args) {
                    argv.push_back(const_cast<char*>(arg.c_str()));
                }
                argv.push_back(nullptr);
                execv(painter_binary.c_str(), argv.data());
                return 127;
            },
            with_state);
    }

    std::filesystem::path state_home() const { return dir_.root() / "state"; }

    // An ANSI art file of 600 rows, "row N" on each, without SAUCE, in the scratch folder.
    void write_tall_art(const char* name = "tall.ans") const {
        std::ofstream out(dir_.root() / name, std::ios::binary);
        for (int row = 1; row <= 600; ++row) {
            out << "row " << row << "\r\n";
        }
    }

    // Through both start images into the editor, whose page starts blank with the indicator ⌐
    // in the bottom-left corner and the cursor at the top left.
    void open_editor() {
        start();
        ASSERT_TRUE(wait_for_image("intro.scn")) << terminal_.screen_text();
        terminal_.send(" ");
        ASSERT_TRUE(wait_for_image("disclaim.scn")) << terminal_.screen_text();
        terminal_.send(" ");
        ASSERT_TRUE(terminal_.wait_for_text(25, 1, "⌐")) << terminal_.screen_text();
        ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(1) == blank_row; }));
    }

    bool wait_for_image(const char* image) {
        const std::string first = image_row(dir_.root() / image, 1);
        const std::string last = image_row(dir_.root() / image, 24);
        return terminal_.wait_until(
            [&] { return terminal_.row_text(1) == first && terminal_.row_text(24) == last; });
    }

    // Sends the keys as typed: a lone Esc is followed by a pause longer than the time in which
    // a terminal's Esc and the next key would be taken for an Alt key.
    void keys(std::initializer_list<const char*> sequence) {
        for (const char* key : sequence) {
            terminal_.send(key);
            if (std::string_view(key) == xterm::esc) {
                terminal_.pump(std::chrono::milliseconds(150));
            }
        }
    }

    // Esc on a painted new page: N to the question whether to save it ends the painter.
    void leave_without_saving() {
        keys({xterm::esc});
        ASSERT_TRUE(terminal_.wait_until([&] {
            return terminal_.screen_text().find("Save File As") != std::string::npos;
        })) << terminal_.screen_text();
        keys({"n"});
    }

    // Esc on an opened file: N to the question whether to save it ends the painter.
    void quit_without_saving() {
        keys({xterm::esc});
        ASSERT_TRUE(terminal_.wait_until([&] {
            return terminal_.screen_text().find("Do you wish to save file !") != std::string::npos;
        })) << terminal_.screen_text();
        keys({"n"});
    }

    void expect_exit(int code) {
        const int status = terminal_.wait_exit();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), code);
    }

    const std::string blank_row = std::string(80, ' ');
    scratch_directory dir_;
    pty_terminal terminal_;
};

} // namespace b800::test
