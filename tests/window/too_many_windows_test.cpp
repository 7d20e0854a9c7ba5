/*
 * Checks that saving or opening one window too many ends the program with status 1 and a message.
 * The end of the process is what is tested, so each overrun runs in a forked child, and the parent
 * compares its exit status and piped output. The fixture sets the stack pointer to its limit
 * before the fork, which gives the child a copy of that state.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "b800/pc/process.h"
#include "window_fixture.h"

namespace b800::test {
namespace {

// Reports from inside the child, before the last line, whether the active region was blank.
void report_region() {
    // Turns false at the first cell that is not a space in the active window's attribute and stays
    // so. SetUp printed text there, so true means the region was cleared.
    bool blank = true;
    for (int r = scr.top; r <= scr.bottom; ++r) {
        for (int c = scr.left; c <= scr.right; ++c) {
            blank = blank && char_at(c, r) == ' ' && attr_at(c, r) == w[scr.active].attribute;
        }
    }
    std::fputs(blank ? "restored with the region blank\n" : "restored, region not blank\n", stdout);
}

// A status of -1 means that no child ran or that it did not exit normally.
struct outcome {
    int status = -1;
    std::string output;
};

// Runs `overrun` in a child process with its standard output in a pipe.
template <class Overrun> outcome run_in_child(Overrun overrun) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    // Text still buffered at the fork would be copied into the child and turn up in the pipe as
    // well.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        pc::set_exit_cleanup(report_region);
        overrun();
        // Reached only if the overrun returns; this line and status 0 then fail both expectations.
        std::fputs("went on\n", stdout);
        std::fflush(stdout);
        _exit(0);
    }
    // While the parent holds a write end, read never reports the end of the output.
    close(fds[1]);
    outcome result;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) {
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained, so a child with much output cannot block on a full
    // pipe.
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class too_many_windows : public window_test {
  protected:
    void SetUp() override {
        window_test::SetUp();
        open_framed(20, 5, 30, 10, 0x1F);
        print(1, 1, "text in the window");
        scr.ptr = 16; // the stack has been overrun by other means
    }
    // The child changed only its own copy, so the parent still has 16 here; 1 is the position of
    // the one window opened above entry 0.
    void TearDown() override { scr.ptr = 1; }
};

TEST_F(too_many_windows, saving_clears_the_region_and_ends_with_status_1) {
    const outcome result = run_in_child([] { win_save(); });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "restored with the region blank\ntoo many windows\n");
}

TEST_F(too_many_windows, opening_stops_before_reading_past_the_handle_list) {
    const outcome result = run_in_child([] { open_plain(1, 1, 5, 5); });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "restored with the region blank\ntoo many windows\n");
}

} // namespace
} // namespace b800::test
