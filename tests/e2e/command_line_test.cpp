// The programs' command lines: help, version and wrong arguments without a terminal, and the
// painter opening a page named on its command line in one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

// The status stays -1 for a run that did not end by a normal exit, which no expected status
// equals.
struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged, so line ends compare exactly; a file that cannot be opened gives an
// empty string.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `program` with `args` (shell words), standard input from /dev/null.
run_result run(const std::string& program, const std::string& args) {
    const scratch_directory dir;
    // The program's path and the output files are quoted for the shell, but args is not, so "a.scn
    // b.scn" arrives as two arguments. Both output streams go to files, so the program has no
    // terminal on any of its three standard streams.
    const std::string command = "'" + std::string(B800_BINARY_DIR) + "/" + program + "' " + args +
                                " </dev/null >'" + (dir.root() / "out").string() + "' 2>'" +
                                (dir.root() / "err").string() + "'";
    run_result r;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS takes the 2 out again.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(dir.root() / "out");
    r.err = read_file(dir.root() / "err");
    return r;
}

TEST(CommandLine, HelpVersionAndWrongArguments) {
    B800_REQUIRE_PAINTER();
    struct command_case {
        const char* program;
        const char* args;
        int status;
        const char* out; // a part of standard output, or "" for none
        const char* err; // a part of standard error, or "" for none
    };
    // The statuses fall into three groups: 0 for help and version, 2 for a wrong command line, and
    // 1 for a valid one that cannot go on. "pic.scn" alone is valid, so it gets past the arguments
    // and stops at the missing terminal with 1.
    const std::vector<command_case> cases = {
        {"b800paint", "--help", 0,
         "Usage: b800paint [--no-intro] [--size WxH] [--mode SIZE|auto] [FILE]", ""},
        {"b800paint", "-h", 0,
         "Usage: b800paint [--no-intro] [--size WxH] [--mode SIZE|auto] [FILE]", ""},
        {"b800paint", "--help", 0, "Ctrl-Z Ctrl-Y", ""},
        {"b800paint", "--version", 0, "b800paint 0.1.0\n", ""},
        {"b800paint", "-V", 0, "b800paint 0.1.0\n", ""},
        {"b800paint", "--bogus", 2, "",
         "b800paint: unknown option '--bogus'; try 'b800paint --help'\n"},
        {"b800paint", "-x", 2, "", "b800paint: unknown option '-x'; try 'b800paint --help'\n"},
        {"b800paint", "a.scn b.scn", 2, "",
         "b800paint: only one FILE can be opened; try 'b800paint --help'\n"},
        {"b800paint", "--mode", 2, "",
         "b800paint: --mode needs a text mode, COLUMNSxROWS or auto; try 'b800paint --help'\n"},
        {"b800paint", "pic.scn", 1, "", "b800paint: needs a terminal\n"},
        {"b800tour", "--help", 0, "Usage: b800tour [-h | --help | -V | --version]", ""},
        {"b800tour", "-h", 0, "Usage: b800tour [-h | --help | -V | --version]", ""},
        {"b800tour", "--version", 0, "b800tour 0.1.0\n", ""},
        {"b800tour", "-V", 0, "b800tour 0.1.0\n", ""},
        {"b800tour", "-x", 2, "", "b800tour: unknown option '-x'; try 'b800tour --help'\n"},
        {"b800tour", "extra", 2, "",
         "b800tour: no arguments are taken, not even 'extra'; try 'b800tour --help'\n"},
        {"b800conv", "-h", 0, "Usage: b800conv", ""},
        {"b800conv", "-V", 0, "b800conv 0.1.0\n", ""},
        {"b800conv", "-x", 2, "", "b800conv: unknown option '-x'; try 'b800conv --help'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const run_result r = run(c.program, c.args);
        EXPECT_EQ(r.status, c.status);
        // An empty expectation needs a branch of its own, because find("") succeeds on any text
        // and would let unexpected output pass.
        if (c.out[0] == '\0') {
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        }
        if (c.err[0] == '\0') {
            EXPECT_EQ(r.err, "");
        } else if (c.status == 2) {
            EXPECT_EQ(r.err, c.err); // a usage error is one line
        } else {
            // Other failures need only contain the expected text, so more output around it is
            // accepted.
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
    // The help fits one screen.
    const run_result help = run("b800paint", "--help");
    // Counts line ends: 24 of them, written from the top of a 25-row screen, leave the cursor on
    // the last row with nothing scrolled away.
    EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 24);
}

class painter_with_a_file : public painter_session {
  protected:
    painter_with_a_file() : painter_session(30) {}
};

// Follows one whole session: the page appears, its name stands on row 26 just below it, the
// indicator sits in its bottom-left cell, and the program quits with 0.
TEST_F(painter_with_a_file, OpensThePageAtOnceUnderItsName) {
    // The copy gets a name of its own, so finding "pic.scn" on the screen shows that the name came
    // from the command line.
    std::filesystem::copy_file(painter_data / "intro.scn", dir_.root() / "pic.scn");
    start_with({"--no-intro", "pic.scn"});
    // No start screen: the page is the file, with the indicator in its corner.
    const std::string first = image_row(dir_.root() / "pic.scn", 1);
    // The painter draws in its own time, so the row is polled instead of read once. Row 1 can be
    // compared whole, as the indicator covers a cell of row 25 only. A failure ends the test here,
    // before keys are sent to a program that is not ready.
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(1) == first; }))
        << terminal_.screen_text();
    ASSERT_TRUE(terminal_.wait_for_text(26, 1, " pic.scn      ")) << terminal_.row_text(26);
    EXPECT_TRUE(terminal_.wait_for_text(25, 1, "⌐"));
    // A fatal failure inside a helper returns from the helper alone; the macro ends the test as
    // well, so the exit status is not awaited from a painter that never quit.
    ASSERT_NO_FATAL_FAILURE(quit_without_saving());
    expect_exit(0);
}

} // namespace
} // namespace b800::test
