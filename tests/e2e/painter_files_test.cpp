// The painter's file commands in a real terminal: the b800paint program on a pseudo-terminal,
// libvterm as the terminal, keys as xterm sends them.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "b800/testing/temporary_folder.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* f2 = "\x1bOQ";
constexpr const char* f4 = "\x1bOS";
constexpr const char* right = "\x1bOC";
constexpr const char* enter = "\r";
constexpr const char* esc = "\x1b";
constexpr uid_t nobody = 65534;

std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A page of blanks in 07h with `text` on row 3 in 1Eh.
std::vector<std::uint8_t> page_with(const std::string& text) {
    std::vector<std::uint8_t> page(4000);
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = 0x07;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        page[(2 * 80 + 4 + i) * 2] = static_cast<std::uint8_t>(text[i]);
        page[(2 * 80 + 4 + i) * 2 + 1] = 0x1E;
    }
    return page;
}

// The program runs in a scratch directory holding the start images and ART/LOGO.SCN; the
// directory is open to every user, so that the program can also run without privileges.
class painter_files : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const char* image : {"intro.scn", "disclaim.scn"}) {
            fs::copy_file(fs::path(B800_SOURCE_DIR) / "painter" / "data" / image, dir_ / image);
        }
        fs::create_directory(dir_ / "ART");
        std::ofstream(dir_ / "ART" / "LOGO.SCN", std::ios::binary)
            .write(reinterpret_cast<const char*>(logo_.data()), 4000);
    }

    // Starts the painter and passes both start images. Run as root, an unprivileged run takes
    // the user nobody, for whom a read-only folder really is read-only. Changed pages are kept
    // in a state folder of the test's own.
    void start(bool unprivileged = false) {
        const std::string path = B800_BINARY_DIR "/b800paint";
        const std::string where = dir_.string();
        const std::string state = (dir_ / "state").string();
        terminal_.start(
            [&] {
                if (chdir(where.c_str()) != 0) {
                    return 126;
                }
                if (unprivileged && geteuid() == 0 &&
                    (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
                    return 125;
                }
                execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
                return 127;
            },
            {{"TERM", "xterm-256color"}, {"XDG_STATE_HOME", state}});
        ASSERT_TRUE(terminal_.wait_for_text(25, 30, "Press any key")) << terminal_.screen_text();
        terminal_.send(" ");
        ASSERT_TRUE(shown("Licence")) << terminal_.screen_text();
        terminal_.send(" ");
        // The editor's indicator: the graphics character ⌐ in the bottom-left cell.
        ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.cell(1, 25).ch == U'\u2310'; }))
            << terminal_.screen_text();
    }

    bool shown(const std::string& text) {
        return terminal_.wait_until(
            [&] { return terminal_.screen_text().find(text) != std::string::npos; });
    }
    bool gone(const std::string& text) {
        return terminal_.wait_until(
            [&] { return terminal_.screen_text().find(text) == std::string::npos; });
    }

    // Esc alone: the terminal backend tells it from the start of a key sequence by a pause.
    void send_esc() {
        terminal_.send(esc);
        terminal_.pump(std::chrono::milliseconds(300));
    }

    // Answers the save question at Esc with NO and waits for the program to end.
    void leave_without_saving() {
        send_esc();
        ASSERT_TRUE(shown("Do you wish to save file !")) << terminal_.screen_text();
        terminal_.send(right);
        terminal_.send(enter);
        const int status = terminal_.wait_exit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    // Waits until `name` in the directory holds a whole page.
    std::vector<std::uint8_t> saved(const std::string& name) {
        terminal_.wait_until([&] {
            std::error_code e;
            return fs::file_size(dir_ / name, e) == 4000;
        });
        return read_file(dir_ / name);
    }

    const b800::testing::temporary_folder folder_{"b800-e2e"};
    const fs::path dir_ = folder_.root();
    pty_terminal terminal_;
    const std::vector<std::uint8_t> logo_ = page_with("LOADED FROM THE PICKER");
};

TEST_F(painter_files, f2_loads_a_page_chosen_in_the_picker) {
    ASSERT_NO_FATAL_FAILURE(start());
    terminal_.send(f2);
    ASSERT_TRUE(shown("Do you wish to load file !")) << terminal_.screen_text();
    terminal_.send(enter);
    ASSERT_TRUE(shown(" File Open ")) << terminal_.screen_text();
    ASSERT_TRUE(shown("\\art")) << terminal_.screen_text();
    terminal_.send("\\a");
    terminal_.send(enter);
    ASSERT_TRUE(shown("logo.scn")) << terminal_.screen_text();
    terminal_.send("l");
    terminal_.send(enter);
    ASSERT_TRUE(terminal_.wait_for_text(3, 5, "LOADED FROM THE PICKER")) << terminal_.screen_text();
    EXPECT_FALSE(terminal_.screen_text().find("File Open") != std::string::npos);
    EXPECT_EQ(terminal_.cell(5, 3).fg, fixed_palette[0x0E]);
    EXPECT_EQ(terminal_.cell(5, 3).bg, fixed_palette[0x01]);
    leave_without_saving();
    EXPECT_EQ(read_file(dir_ / "ART" / "LOGO.SCN"), logo_);
}

TEST_F(painter_files, f4_saves_the_page_under_a_typed_name) {
    ASSERT_NO_FATAL_FAILURE(start());
    terminal_.send("Hello");
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "Hello"));
    terminal_.send(f4);
    ASSERT_TRUE(shown("Do you wish to save file as new name !")) << terminal_.screen_text();
    terminal_.send(enter);
    ASSERT_TRUE(shown("Please enter new file name")) << terminal_.screen_text();
    terminal_.send("PIC1.SCN");
    terminal_.send(enter);
    const std::vector<std::uint8_t> page = saved("PIC1.SCN");
    ASSERT_EQ(page.size(), 4000u);
    EXPECT_EQ(std::string(page.begin(), page.begin() + 10), "H\x07"
                                                            "e\x07"
                                                            "l\x07"
                                                            "l\x07"
                                                            "o\x07");
    EXPECT_EQ(page[24 * 160], ' ');      // the indicator's cell, column 1 of row 25
    EXPECT_EQ(page[24 * 160 + 1], 0x07); // in the chosen colours, not the entry's
    ASSERT_TRUE(gone("Please enter new file name"));
    EXPECT_EQ(terminal_.row_text(1, 1, 5), "Hello");
    // Now the page has a name: Esc asks whether to save it.
    send_esc();
    ASSERT_TRUE(shown(" Save File ")) << terminal_.screen_text();
    ASSERT_TRUE(shown("Do you wish to save file !"));
    terminal_.send(right);
    terminal_.send(enter);
    const int status = terminal_.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(painter_files, a_save_into_a_read_only_folder_says_so_and_keeps_the_page) {
    fs::create_directory(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    ASSERT_NO_FATAL_FAILURE(start(true));
    terminal_.send("Keep me");
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "Keep me"));
    terminal_.send(f4);
    ASSERT_TRUE(shown("Do you wish to save file as new name !")) << terminal_.screen_text();
    terminal_.send(enter);
    ASSERT_TRUE(shown("Please enter new file name"));
    terminal_.send("locked/PIC.SCN");
    terminal_.send(enter);
    ASSERT_TRUE(shown("The file could not be saved:")) << terminal_.screen_text();
    EXPECT_TRUE(shown("locked/PIC.SCN"));
    EXPECT_TRUE(shown("Access was denied: the file or its folder is read-only."));
    terminal_.send(enter); // OK
    ASSERT_TRUE(gone("could not be saved")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(1, 1, 7), "Keep me");
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    // The editor goes on: typing still works, and the program ends normally.
    terminal_.send("!");
    EXPECT_TRUE(terminal_.wait_for_text(1, 1, "Keep me!"));
    leave_without_saving();
}

} // namespace
} // namespace b800::test
