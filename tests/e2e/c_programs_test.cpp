// Programs on the C interface in a pseudo-terminal: the C example built by the C compiler,
// and the Python program that loads the shared library with ctypes. Each gets folders of its
// own for HOME and the XDG folders.
#include <unistd.h>

#include <string>

#include "b800/testing/temporary_folder.h"
#include "tour_fixture.h"

namespace b800::test {
namespace {

class c_programs : public program_test {
  protected:
    environment own_folders() const {
        return {{"TERM", "xterm-256color"},
                {"HOME", home.root().string()},
                {"XDG_STATE_HOME", home.path("state")},
                {"XDG_CONFIG_HOME", home.path("config")}};
    }

    testing::temporary_folder home{"b800-c-programs"};
};

TEST_F(c_programs, the_c_example_runs_its_menu_form_and_messages_on_the_terminal) {
    // The build tree holds the program and its message file.
    terminal.start_program(program_path("cardfile"), B800_BINARY_DIR, own_folders());
    expect_text(2, 30, " C A R D F I L E ");
    expect_colours(30, 2, 15, 4);
    // Between polls of kbhit and delays the marker turns on the terminal.
    expect_text(12, 31, "Press a key to begin");
    for (const char* turn : {"-", "\\", "|", "/"}) {
        expect_cells(12, 52, 1, turn);
    }
    // A lone Esc, which may begin a key sequence, is a key once its escape time has passed.
    terminal.send("\x1b");
    EXPECT_TRUE(screen_has("New card")) << terminal.screen_text();
    terminal.send("\r"); // New card
    EXPECT_TRUE(screen_has("Name :")) << terminal.screen_text();
    terminal.send("Ann Smith\t555-0100\r");
    expect_text(24, 1, " Card 1: Ann Smith, 555-0100");
    terminal.send("\x1b[B\x1b[B\r"); // About: message 1 of the message file
    EXPECT_TRUE(screen_has("running on b800 unchanged.")) << terminal.screen_text();
    terminal.send("\r\x1b"); // OK, then Esc leaves the menu and the program asks
    EXPECT_TRUE(screen_has("Leave CARDFILE?")) << terminal.screen_text();
    terminal.send("y");
    expect_clean_exit();
}

TEST_F(c_programs, python_opens_a_window_and_reads_the_message_boxs_answer) {
    const std::string script = std::string(B800_SOURCE_DIR) + "/examples/python/ask.py";
    environment env = own_folders();
    env.emplace_back("B800_C_LIBRARY", std::string(B800_BINARY_DIR) + "/libb800-c.so");
#ifdef B800_SANITIZER_RUNTIME
    // The library carries the sanitizers; the interpreter does not, so their runtime goes first.
    env.emplace_back("LD_PRELOAD", B800_SANITIZER_RUNTIME);
    env.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
#endif
    terminal.start(
        [&] {
            execl("/usr/bin/python3", "python3", script.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        env);
    EXPECT_TRUE(screen_has("This window was opened from Python through ctypes."))
        << terminal.screen_text();
    EXPECT_TRUE(screen_has("Is this the toolkit's own message box?")) << terminal.screen_text();
    EXPECT_TRUE(screen_has("YES")) << terminal.screen_text();
    terminal.send("n");
    EXPECT_TRUE(screen_has("The answer was NO.")) << terminal.screen_text();
    expect_clean_exit();
}

} // namespace
} // namespace b800::test
