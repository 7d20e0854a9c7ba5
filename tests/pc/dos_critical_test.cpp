// The critical-error hook: device errors reach the handler, and its answer is carried out.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <stdexcept>

#include "b800/pc/console.h"
#include "dos_test_tree.h"

namespace b800::test {
namespace {

// One call of the handler as it arrived. For a disk error the low byte of AX is the drive, counted
// from 0 for A, and bit 8 is set for a write. A negative AX means a device other than a disk.
struct handler_call {
    int errval, ax, bp, si;
    int drive() const { return ax & 0xFF; }
    bool writing() const { return (ax >> 8 & 0x01) != 0; }
};
// With hardresume the value is 0 to ignore, 1 to retry, 2 to abort or 3 to fail. With hardretn it
// is the error the request ends with.
struct answer {
    bool retn; // hardretn(value), else hardresume(value)
    int value;
};

// What the scripted handler saw, and what it answers next (ignore once the script runs out).
struct handler_script {
    std::vector<handler_call> calls;
    std::deque<answer> answers;
    // Runs inside the handler after the call is recorded and before its answer is taken, so
    // calls.size() already counts the current call, and the hook may still change the script.
    std::function<void()> on_call;
    bool plain_return = false; // answer by returning instead of hardresume
};
// The handler is a plain function with a fixed signature, so its state has to be reachable without
// an argument. The object outlives each test, which is why SetUp replaces it.
handler_script& script() {
    static handler_script s;
    return s;
}

// The order matters: the call is recorded first, so it counts even if the hook throws, and the
// answer is removed before it is given, because hardretn and hardresume do not come back here.
int scripted_handler(int errval, int ax, int bp, int si) {
    handler_script& s = script();
    s.calls.push_back({errval, ax, bp, si});
    if (s.on_call) {
        s.on_call();
    }
    // The answer is copied out, since pop_front destroys the front element.
    answer next = s.answers.empty() ? answer{false, 0} : s.answers.front();
    if (!s.answers.empty()) {
        s.answers.pop_front();
    }
    if (next.retn) {
        hardretn(next.value);
    }
    if (s.plain_return) {
        return next.value;
    }
    hardresume(next.value);
}

class dos_critical_errors : public dos_tree {
  protected:
    void SetUp() override {
        // The base class goes first: the paths b and c must stand before anything is created below
        // them. Nothing here creates f, so drive F stays a drive without a disk.
        dos_tree::SetUp();
        script() = handler_script{};
        fs::create_directory(b / "SUB");
        fs::create_directory(c / "SUB");
        write_file(b / "in.txt", "in");
        write_file(c / "in.txt", "in");
    }
    // Only the answers are replaced. Recorded calls and the hook stay, and an empty list still
    // installs the handler, which then answers ignore each time.
    void install(std::initializer_list<answer> answers) {
        script().answers = answers;
        harderr(scripted_handler);
    }
};

TEST_F(dos_critical_errors, a_drive_without_disk_fails_plainly_without_a_handler) {
    dos_set_drive(drive_f);
    EXPECT_EQ(dos_get_drive(), drive_f);
    const std::function<bool()> requests[] = {
        [] {
            dos_find find;
            return dos_find_first("*.*", FA_DIREC, find) == 0;
        },
        [] { return dos_chdir("F:\\SUB") == 0; },
        [] { return dos_fopen("F:\\x.scn", "rb") != nullptr; },
        [] { return dos_fopen((fs::path(std::string(8, 'F')) / "x").c_str(), "wb") != nullptr; },
        [] { return dos_rename("x.scn", "y.scn") == 0; },
        [] { return dos_remove("F:x.scn") == 0; },
    };
    // The count must rise by exactly one per request, so a failing request may not raise a second
    // error on its way out.
    std::uint64_t raised = 0;
    for (const auto& request : requests) {
        EXPECT_FALSE(request());
        EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_NOT_READY));
        EXPECT_EQ(pc::dos_critical_count(), ++raised);
    }
    // Drive F is still the current one: selecting it needs no disk, but asking for its directory
    // does. The failed opens for writing must not have created its root on the host either.
    EXPECT_EQ(cwd_of(0), "<fail>");
    EXPECT_FALSE(fs::exists(f));
}

// A drive whose root is a plain file has no disk in either, whatever an earlier host call left
// in errno.
TEST_F(dos_critical_errors, a_drive_on_a_plain_file_is_not_ready_whatever_errno_holds) {
    write_file(base / "plain", "");
    pc::machine_config config;
    config.drives = {{'C', c.string()}, {'G', (base / "plain").string()}};
    fresh_machine(config);
    // The handler goes in after the new machine is started, because a fresh machine drops it.
    install({});
    const int stale_errors[] = {0, EIO, ENOENT};
    for (int stale : stale_errors) {
        dos_find find;
        // errno is set right before the request, with no call between that could change it. The
        // values cover no error, a device error and a missing file, and the result must be the
        // same for all three.
        errno = stale;
        EXPECT_EQ(dos_find_first("G:*.*", 0, find), -1);
        EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_NOT_READY)) << "errno " << stale;
        // Stops the test if the handler was not called, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(script().calls.empty());
        EXPECT_EQ(script().calls.back().errval, CE_NOT_READY) << "errno " << stale;
    }
}

TEST_F(dos_critical_errors, the_handler_gets_the_code_the_drive_and_the_direction) {
    install({{false, 0}, {false, 0}});
    EXPECT_EQ(dos_fopen("F:\\x.scn", "rb"), nullptr);
    EXPECT_EQ(dos_fopen("F:\\x.scn", "wb"), nullptr);
    EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_NOT_READY)) << "ignore fails quietly";
    ASSERT_EQ(script().calls.size(), 2u);
    for (const auto& call : script().calls) {
        EXPECT_EQ(call.errval, CE_NOT_READY);
        EXPECT_GE(call.ax, 0) << "a disk error has bit 15 clear";
        EXPECT_EQ(call.drive(), drive_f);
    }
    // Both requests open the same path and differ only in the mode, so the direction bit must come
    // from that: clear for reading, set for creating.
    EXPECT_FALSE(script().calls[0].writing());
    EXPECT_TRUE(script().calls[1].writing());
}

TEST_F(dos_critical_errors, retry_tries_the_host_again) {
    // The disk goes in while the handler waits for the second answer.
    install({{false, 1}, {false, 1}});
    // The first retry finds the drive still empty. During the second call the hook creates the
    // root and the file, so the retry that follows, the third try in all, succeeds with two calls
    // recorded.
    script().on_call = [this] {
        if (script().calls.size() == 2) {
            fs::create_directory(f);
            write_file(f / "disk.scn", "");
        }
    };
    dos_find find;
    EXPECT_EQ(dos_find_first("F:\\*.scn", 0, find), 0);
    EXPECT_EQ(find.name, "disk.scn");
    EXPECT_EQ(script().calls.size(), 2u);

    // Injected faults run out: the third try writes for real. A handler may also just return
    // its answer.
    script() = handler_script{{}, {{false, 1}, {false, 1}}, {}, true};
    // Two faults meet two retry answers, so neither runs out before the other.
    pc::dos_inject_fault(
        {.drive = drive_c, .op = pc::dos_op::write, .code = CE_WRITE_FAULT, .count = 2});
    dos_file* out = dos_fopen("C:\\out.scn", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("data", 1, 4, out), 4u);
    EXPECT_EQ(dos_fclose(out), 0);
    // The data must be there exactly once: the failed tries may leave no partial or repeated bytes
    // behind.
    EXPECT_EQ(read_host_file(c / "out.scn"), "data");
    ASSERT_EQ(script().calls.size(), 2u);
    EXPECT_EQ(script().calls[0].errval, CE_WRITE_FAULT);
    EXPECT_TRUE(script().calls[0].writing());
    EXPECT_EQ(script().calls[0].drive(), drive_c);
}

TEST_F(dos_critical_errors, ignore_never_pretends_a_write_happened) {
    install({{false, 0}, {false, 0}});
    pc::dos_inject_fault({.drive = drive_c, .op = pc::dos_op::write, .code = CE_WRITE_PROTECT});
    dos_file* out = dos_fopen("C:\\out.scn", "wb");
    ASSERT_NE(out, nullptr);
    // Ignore lets the program go on, but the count is 0, the stream's error is set, and the close
    // fails too, so a caller that checks any of the three learns of the loss.
    EXPECT_EQ(dos_fwrite("lost", 1, 4, out), 0u);
    EXPECT_NE(dos_ferror(out), 0);
    EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_WRITE_PROTECT));
    EXPECT_EQ(dos_fclose(out), -1);
    EXPECT_EQ(read_host_file(c / "out.scn"), "");

    // Data still buffered when the close meets the error is lost the same way.
    pc::dos_inject_fault({.drive = drive_c, .op = pc::dos_op::close, .code = CE_WRITE_FAULT});
    out = dos_fopen("C:\\out.scn", "wb");
    ASSERT_NE(out, nullptr);
    // This fault waits for the close, so the write still reports all four bytes. Only the result
    // of the close can tell the caller that they never reached the host.
    EXPECT_EQ(dos_fwrite("held", 1, 4, out), 4u);
    EXPECT_EQ(dos_fclose(out), -1);
    EXPECT_EQ(read_host_file(c / "out.scn"), "");
    EXPECT_EQ(script().calls.size(), 2u);
}

TEST_F(dos_critical_errors, a_commit_after_a_lost_write_reports_the_loss) {
    install({{false, 0}});
    pc::dos_inject_fault(
        {.drive = drive_c, .op = pc::dos_op::write, .code = CE_WRITE_FAULT, .count = 1});
    dos_file* out = dos_fopen("C:\\out.scn", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("lost", 1, 4, out), 0u);
    // The fault has run out: this write and the commit itself go through, yet the file on the
    // disk lacks what came before, and the commit says so.
    EXPECT_EQ(dos_fwrite("kept", 1, 4, out), 4u);
    EXPECT_EQ(dos_fcommit(out), -1);
    // The second write lands at the start of the file: the lost one neither left a gap nor moved
    // the position.
    EXPECT_EQ(read_host_file(c / "out.scn"), "kept");
    EXPECT_EQ(dos_fcommit(out), -1) << "the loss is not forgotten by a second commit";
    EXPECT_EQ(dos_fclose(out), -1);
    // The failing commits and the failing close come from the remembered loss, not from new device
    // errors, so the handler is not asked again.
    EXPECT_EQ(script().calls.size(), 1u);
}

TEST_F(dos_critical_errors, hardretn_fails_the_request_with_its_value) {
    // One answer for each failing request in order: hardretn for the directory change and for the
    // read, then hardresume with 3 for the close.
    install({{true, 2}, {true, 2}, {false, 3}});
    EXPECT_EQ(dos_chdir("F:\\"), -1);
    EXPECT_EQ(dos_last_error(), 2);
    // A device that is not a disk: AX is negative, and the request fails with what the
    // handler chose.
    pc::dos_inject_fault({.op = pc::dos_op::read, .code = CE_OUT_OF_PAPER, .device = true});
    dos_file* in = dos_fopen("C:\\in.txt", "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(dos_fgetc(in), -1);
    // The error is the 2 given to hardretn, not the code that dos_error_for_critical would make of
    // the paper error.
    EXPECT_EQ(dos_last_error(), 2);
    ASSERT_EQ(script().calls.size(), 2u);
    EXPECT_LT(script().calls[1].ax, 0);
    EXPECT_EQ(script().calls[1].errval, CE_OUT_OF_PAPER);
    // The failed read cost nothing: the next one reads the first byte.
    EXPECT_EQ(dos_fgetc(in), 'i');
    // An answer outside 0 … 2 fails the request; the file is closed all the same.
    pc::dos_inject_fault({.op = pc::dos_op::close});
    EXPECT_EQ(dos_fclose(in), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_FAIL_ON_CRITICAL);
    // The failed close has already released the handle, so closing it again is an ordinary error
    // and does not reach the handler.
    EXPECT_EQ(dos_fclose(in), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_INVALID_HANDLE);
}

TEST_F(dos_critical_errors, abort_ends_the_program_with_status_3_through_exit) {
    // The statement runs in a child process, so neither the exit nor the atexit function touches
    // the test program. If abort returned, the last line would end the child with status 0. The
    // text on stderr shows that the exit handlers ran.
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("atexit ran", stderr); });
            install({{false, 2}});
            dos_fopen("F:\\x.scn", "rb");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "atexit ran");
}

TEST_F(dos_critical_errors, faults_hit_only_their_kind_and_drive_and_run_out) {
    using op = pc::dos_op;
    // The table pairs each kind of request with a fault of that kind. Since a request such as a
    // read must also open and close its file, uses lists everything that could trip it.
    struct row {
        op kind;
        int code;
        std::vector<op> uses;              // the kinds of request it makes
        std::function<bool(char)> request; // on the drive given by letter
    };
    auto name = [](char drive, const char* rest) { return std::string(1, drive) + ":\\" + rest; };
    const row table[] = {
        {op::open,
         CE_NOT_READY,
         {op::open, op::close},
         [&](char d) {
             dos_file* file = dos_fopen(name(d, "in.txt").c_str(), "rb");
             return file != nullptr && dos_fclose(file) == 0;
         }},
        {op::read,
         CE_READ_FAULT,
         {op::open, op::read, op::close},
         [&](char d) {
             dos_file* file = dos_fopen(name(d, "in.txt").c_str(), "rt");
             char line[8];
             bool ok = dos_fgets(line, sizeof line, file) != nullptr;
             // The close stands on the left of && so that it runs even when the read failed.
             // Otherwise each failing round would leave a file open.
             return dos_fclose(file) == 0 && ok;
         }},
        {op::write,
         CE_WRITE_FAULT,
         {op::open, op::write, op::close},
         [&](char d) {
             dos_file* file = dos_fopen(name(d, "out.txt").c_str(), "wb");
             bool ok = dos_fwrite("w", 1, 1, file) == 1;
             return dos_fclose(file) == 0 && ok;
         }},
        {op::close,
         CE_WRITE_FAULT,
         {op::open, op::close},
         [&](char d) { return dos_fclose(dos_fopen(name(d, "in.txt").c_str(), "rb")) == 0; }},
        {op::find,
         CE_SECTOR_NOT_FOUND,
         {op::find},
         [&](char d) {
             dos_find find;
             return dos_find_first(name(d, "*.*").c_str(), 0, find) == 0;
         }},
        {op::chdir,
         CE_SEEK_ERROR,
         {op::chdir},
         [&](char d) { return dos_chdir(name(d, "SUB").c_str()) == 0; }},
        {op::rename,
         CE_WRITE_PROTECT,
         {op::rename},
         [&](char d) {
             // Renames there and back, so in.txt is in place again for the next request.
             return dos_rename(name(d, "in.txt").c_str(), name(d, "moved.txt").c_str()) == 0 &&
                    dos_rename(name(d, "moved.txt").c_str(), name(d, "in.txt").c_str()) == 0;
         }},
        {op::remove,
         CE_GENERAL_FAILURE,
         {op::remove},
         [&](char d) {
             // Each successful removal takes the file away, so it is created anew on the host
             // before every attempt.
             write_file((d == 'B' ? b : c) / "gone.txt", "");
             return dos_remove(name(d, "gone.txt").c_str()) == 0;
         }},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.code);
        pc::dos_clear_faults();
        pc::dos_inject_fault({.drive = drive_c, .op = r.kind, .code = r.code, .count = 1});
        // Drive B goes first, while the single fault is still armed: it must neither fail there
        // nor be used up, or the request on C would succeed.
        EXPECT_TRUE(r.request('B')) << "another drive";
        EXPECT_FALSE(r.request('C'));
        // In the read row a close has run since the failure, so it must not have overwritten the
        // last error.
        EXPECT_EQ(dos_last_error(), dos_error_for_critical(r.code));
        EXPECT_TRUE(r.request('C')) << "the fault has run out";
        // Requests of other kinds pass a fault of this kind.
        for (const auto& other : table) {
            // Skips requests that use this kind themselves. A fault on open, for instance, would
            // rightly hit the read row, which opens its file first.
            if (std::find(other.uses.begin(), other.uses.end(), r.kind) == other.uses.end()) {
                pc::dos_inject_fault({.drive = drive_c, .op = r.kind, .code = r.code});
                EXPECT_TRUE(other.request('C'));
                // The fault was not consumed, so it has to be cleared before it meets the next
                // request.
                pc::dos_clear_faults();
            }
        }
    }
    // Without a drive and with any kind, the fault hits whatever comes next: the find on B, then
    // the directory change on C. The third request passes. The indexes rely on the order of the
    // table.
    pc::dos_inject_fault({.op = op::any, .count = 2});
    EXPECT_FALSE(table[4].request('B'));
    EXPECT_FALSE(table[5].request('C'));
    EXPECT_TRUE(table[4].request('B'));
}

TEST_F(dos_critical_errors, a_full_host_device_is_a_write_fault) {
    pc::machine_config config;
    // Mapping D to the host's /dev makes D:\full the Linux device that refuses every write as if
    // the disk were full, so a real host error is tested instead of an injected one.
    config.drives = {{'C', c.string()}, {'D', "/dev"}};
    fresh_machine(config);
    install({{false, 1}, {false, 0}});
    dos_file* out = dos_fopen("D:\\full", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("0123456789", 1, 10, out), 10u); // buffered
    EXPECT_EQ(dos_fclose(out), -1);
    EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_WRITE_FAULT));
    ASSERT_EQ(script().calls.size(), 2u) << "retried once for real, then ignored";
    EXPECT_EQ(script().calls[1].errval, CE_WRITE_FAULT);
    EXPECT_EQ(script().calls[1].drive(), 3);
    EXPECT_TRUE(script().calls[1].writing());

    // A write that fills the buffer meets the error there: none of its bytes reached the host.
    out = dos_fopen("D:\\full", "wb");
    ASSERT_NE(out, nullptr);
    const std::string block(3000, 'b');
    // The first block of 3000 bytes is accepted into the buffer. The second would bring it to
    // 6000, more than the buffer holds, so the host is written to and the error appears in that
    // call.
    EXPECT_EQ(dos_fwrite(block.data(), 1, block.size(), out), block.size());
    EXPECT_EQ(dos_fwrite(block.data(), 1, block.size(), out), 0u);
    EXPECT_NE(dos_ferror(out), 0);
    EXPECT_EQ(dos_fclose(out), -1);
    // The script is used up, so the handler answers ignore to this one error. The close after it
    // reports the loss without raising another.
    EXPECT_EQ(script().calls.size(), 3u);
}

TEST_F(dos_critical_errors, ordinary_failures_are_not_critical) {
    install({});
    write_file(c / "locked.scn", "");
    // The file is readable but not writable. Others need read access here, and passage through the
    // base directory below, because the child may run as an unrelated user.
    fs::permissions(c / "locked.scn", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(base, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    dos_find find;
    EXPECT_EQ(dos_fopen("C:\\gone.scn", "rb"), nullptr);
    EXPECT_EQ(dos_fopen("C:\\NODIR\\x.scn", "wb"), nullptr);
    EXPECT_EQ(dos_chdir("C:\\NODIR"), -1);
    EXPECT_EQ(dos_find_first("C:\\NODIR\\*.*", 0, find), -1);
    EXPECT_EQ(dos_find_first("C:\\*.zzz", 0, find), -1);
    EXPECT_EQ(script().calls.size(), 0u);
    // A read-only file (EACCES) is no write-protected disk; root may write anything, so the
    // check runs as an ordinary user.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                // Status 2 tells a failed change of user from a wrong result, which gives 1. The
                // group is changed first, since a process that has given up root may no longer
                // change it.
                std::_Exit(2);
            }
            bool refused = dos_fopen("C:\\locked.scn", "wb") == nullptr &&
                           dos_last_error() == DOSERR_ACCESS_DENIED;
            std::_Exit(refused && script().calls.empty() && pc::dos_critical_count() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(dos_critical_errors, the_handler_meets_no_critical_error_of_its_own) {
    install({{false, 0}});
    // The hook makes a request on the empty drive while the outer error is still being handled. If
    // that called the handler again, the hook would repeat itself without end.
    script().on_call = [] {
        dos_find find;
        EXPECT_EQ(dos_find_first("F:*.*", 0, find), -1); // fails without calling us again
    };
    EXPECT_EQ(dos_chdir("F:\\"), -1);
    EXPECT_EQ(script().calls.size(), 1u);
    // Both errors are counted, the outer and the nested one, though only the outer reached the
    // handler.
    EXPECT_EQ(pc::dos_critical_count(), 2u);
}

TEST_F(dos_critical_errors, an_exception_from_the_handler_leaves_the_layer_usable) {
    // A handler that waits for a key in the headless machine, with none queued.
    script().on_call = [] { getch(); };
    harderr(scripted_handler);
    // The exception starts in getch and must pass through the handler and the DOS layer to the
    // caller, not turn into an ordinary failure.
    EXPECT_THROW(dos_chdir("F:\\"), std::runtime_error);
    script().on_call = nullptr;
    // This error must reach the handler again. If the layer still believed itself inside a handler
    // after the exception, the request would fail silently and only one call would be recorded.
    EXPECT_EQ(dos_chdir("F:\\"), -1);
    EXPECT_EQ(script().calls.size(), 2u);
    EXPECT_THROW(hardresume(1), std::logic_error) << "outside a handler";
    EXPECT_THROW(hardretn(2), std::logic_error);
}

TEST_F(dos_critical_errors, a_fresh_machine_drops_the_handler_and_the_faults) {
    // The retry answer is never used: the new machine has no handler to give it.
    install({{false, 1}});
    pc::dos_inject_fault({.op = pc::dos_op::any, .count = 5});
    start_machine();
    // Five faults of any kind were armed, so a single success on C shows that they are gone.
    EXPECT_EQ(dos_chdir("C:\\SUB"), 0);
    EXPECT_EQ(dos_chdir("F:\\"), -1);
    EXPECT_EQ(script().calls.size(), 0u);
    // The count starts anew with the machine, so it holds just the failure on F, which still
    // occurs without a handler.
    EXPECT_EQ(pc::dos_critical_count(), 1u);
}

} // namespace
} // namespace b800::test
