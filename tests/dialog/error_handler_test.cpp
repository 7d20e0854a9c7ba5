// The critical-error handler: its answers on the console, and DOS requests that meet a device
// error while it is installed.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/dialog/error_handler.h"
#include "b800/dialog/help.h"
#include "b800/input/keys.h"
#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/testing/temporary_folder.h"
#include "support/headless.h"

namespace b800::test {
namespace {

// The tests queue the keys of an answer, cause a critical error and then check the result, the
// prompt on the screen and the keys left over. Two of them call error_win directly; the others
// install error_handler and reach it through DOS requests that meet an injected fault or a drive
// without its disk. The keys must be queued before the request, because the headless machine
// throws when it runs out of them. Cases in a loop start from a fresh machine, so that the top row
// is blank and the error count starts again from zero.
constexpr const char* prompt = "Answer? ";

TEST(error_win, answers_abort_retry_or_ignore_for_either_case_and_their_scan_codes) {
    const struct {
        std::vector<std::uint16_t> keys;
        int answer;
    } cases[] = {
        {{'a'}, 2},
        {{'A'}, 2},
        {{'r'}, 1},
        {{'R'}, 1},
        {{'i'}, 0},
        {{'I'}, 0},
        {{keys::f7}, 2},   // scan code 41h, 'A'
        {{keys::ins}, 1},  // scan code 52h, 'R'
        {{keys::pgup}, 0}, // scan code 49h, 'I'
        {{'1', keys::enter, keys::esc, 'b', 'x', ' ', keys::f1, keys::down, 'r'}, 1},
        {{keys::alt_f1, keys::home, 'i'}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        fresh_machine();
        for (auto key : c.keys) {
            pc::push_key(key);
        }
        pc::push_key('x'); // the key after the answer stays for the program
        EXPECT_EQ(error_win(prompt), c.answer);
        EXPECT_EQ(keys_left(), 1u);
        // The prompt is 8 characters long. The ninth cell must still be blank and the cursor must
        // stand on it.
        EXPECT_EQ(row_text(1, 1, 9), std::string(prompt) + " ") << "no echo, no line break";
        EXPECT_EQ(hardware_cursor().col, 9);
    }
}

TEST(error_win, every_other_character_leaves_it_waiting) {
    fresh_machine();
    for (int ch = 1; ch <= 0xFF; ++ch) {
        if (std::string_view("AaRrIi").find(static_cast<char>(ch)) == std::string_view::npos) {
            // The scan code is left at zero, so these keys can be judged by their character alone.
            pc::push_key(static_cast<std::uint16_t>(ch));
        }
    }
    // The throw comes from the machine when the keys run out. It shows that none of the 249
    // characters was taken as an answer, and the empty queue that all were read.
    EXPECT_THROW(error_win(""), std::runtime_error);
    EXPECT_EQ(keys_left(), 0u);
}

// A machine whose C: is the host root and whose A: has no disk in it, with the handler in
// force and a small file to open.
class error_handler_dos : public ::testing::Test {
  protected:
    // Tests with several cases call this again for each one. The temporary stream closes at the
    // end of its statement, so the data is in the file before a DOS request opens it.
    void SetUp() override {
        file_ = (dir_ / "data.txt").string();
        std::ofstream(file_) << "data\n";
        start_machine();
    }
    // Kept apart from SetUp so that a machine can be started without writing the file again. The
    // folder "no disk" is never created, which is what leaves A: empty.
    void start_machine() const {
        fresh_machine({.drives = {{'A', (dir_ / "no disk").string()}, {'C', "/"}}});
        harderr(error_handler);
    }

    // Drives count from 0, so 2 is C:, where the host path in file_ leads. A count of 1 spends the
    // fault on a single request, so a retry gets through.
    static void inject(int code, pc::dos_op op = pc::dos_op::open, bool device = false) {
        pc::dos_inject_fault({.drive = 2, .op = op, .code = code, .count = 1, .device = device});
    }

    // Members are initialised in the order they are declared, so folder_ has to stand before dir_,
    // which reads its root.
    const b800::testing::temporary_folder folder_{"b800-error-handler"};
    const std::filesystem::path dir_ = folder_.root();
    std::string file_;
};

TEST_F(error_handler_dos, a_disk_error_names_the_drive_and_the_error) {
    // The last code has no text of its own and is shown as a number in hexadecimal.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {CE_WRITE_PROTECT, "write-protected"},
        {CE_UNKNOWN_UNIT, "unknown unit"},
        {CE_NOT_READY, "not ready"},
        {CE_UNKNOWN_COMMAND, "unknown command"},
        {CE_DATA_ERROR, "data error"},
        {CE_BAD_REQUEST, "bad request"},
        {CE_SEEK_ERROR, "seek error"},
        {CE_UNKNOWN_MEDIA, "unknown media type"},
        {CE_SECTOR_NOT_FOUND, "sector not found"},
        {CE_OUT_OF_PAPER, "printer out of paper"},
        {CE_WRITE_FAULT, "write fault"},
        {CE_READ_FAULT, "read fault"},
        {CE_GENERAL_FAILURE, "general failure"},
        {0x1F, "critical error 1Fh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        inject(c.code);
        pc::push_key('i');
        EXPECT_EQ(dos_fopen(file_.c_str(), "rb"), nullptr);
        const std::string expected =
            std::string("Drive C: ") + c.text + " - Abort, Retry, Ignore? ";
        // The whole prompt and the cursor after it must fit on one 80-column row. The longest
        // here, for the printer, has 9 + 20 + 25 = 54 characters.
        EXPECT_LE(expected.size(), 79u);
        EXPECT_EQ(row_text(1, 1, static_cast<int>(expected.size()) + 1), expected + " ");
        EXPECT_EQ(keys_left(), 0u);
        EXPECT_EQ(pc::dos_critical_count(), 1u);
    }
}

TEST_F(error_handler_dos, retry_tries_the_request_again) {
    inject(CE_NOT_READY);
    // The 7 is no answer and is passed over; Ins retries. The fault is spent by then, so the
    // second attempt opens the file and the handler has run only once.
    queue_keys({'7', keys::ins});
    dos_file* f = dos_fopen(file_.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char data[5] = {};
    EXPECT_EQ(dos_fread(data, 1, 4, f), 4u);
    EXPECT_STREQ(data, "data");
    dos_fclose(f);
    EXPECT_EQ(pc::dos_critical_count(), 1u);
}

TEST_F(error_handler_dos, a_drive_without_its_disk_asks_again_on_every_retry) {
    // The disk is missing on every attempt, so two retries and one ignore make three calls of the
    // handler. Without the last key the request would go on asking.
    queue_keys({'r', 'R', keys::pgup});
    EXPECT_EQ(dos_fopen("A:\\DATA.TXT", "rb"), nullptr);
    EXPECT_EQ(pc::dos_critical_count(), 3u);
    EXPECT_EQ(dos_last_error(), int{DOSERR_CRITICAL_BASE} + CE_NOT_READY);
    const std::string text = "Drive A: not ready - Abort, Retry, Ignore? ";
    EXPECT_EQ(row_text(1, 1, static_cast<int>(text.size())), text);
    EXPECT_EQ(keys_left(), 0u);
}

TEST_F(error_handler_dos, a_help_file_on_a_drive_without_its_disk_loads_no_page) {
    pc::push_key('I');
    helppage ht{};
    EXPECT_EQ(hptf_open("A:\\HELP.TXT", "Main", &ht), 0);
    EXPECT_EQ(pc::dos_critical_count(), 1u);
    EXPECT_EQ(ht.nlabel, 0);
}

TEST_F(error_handler_dos, a_device_error_fails_the_request_with_error_2_whatever_the_answer) {
    for (std::uint16_t answer : {std::uint16_t{'a'}, std::uint16_t{'R'}, std::uint16_t{'i'}}) {
        SCOPED_TRACE(answer);
        SetUp();
        dos_file* f = dos_fopen(file_.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // Injected after the open and only for reads, so the file is already open when the device
        // fails.
        inject(CE_OUT_OF_PAPER, pc::dos_op::read, true);
        queue_keys({'q', keys::enter, answer});
        char data[5] = {};
        // The failed read takes nothing from the file. Its 5 bytes are all still ahead, which is
        // why the next read can return 4.
        EXPECT_EQ(dos_fread(data, 1, 4, f), 0u);
        EXPECT_EQ(dos_last_error(), 2);
        EXPECT_EQ(row_text(1, 1, 13), "Device error ");
        // A count of 1 after R as well shows that the answer does not cause a retry here, and A
        // does not end the program.
        EXPECT_EQ(pc::dos_critical_count(), 1u);
        // The program goes on, and the next read is served.
        EXPECT_EQ(dos_fread(data, 1, 4, f), 4u);
        dos_fclose(f);
    }
}

TEST_F(error_handler_dos, abort_ends_the_program) {
    // In this style the child process runs the test again from its start, so it has a fixture and
    // a scratch folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (std::uint16_t answer : {std::uint16_t{'a'}, std::uint16_t{'A'}, keys::f7}) {
        SCOPED_TRACE(answer);
        EXPECT_EXIT(
            {
                // The program ends here, so its scratch directory goes first; the injected
                // fault meets the request before the file is looked for.
                std::filesystem::remove_all(dir_);
                start_machine();
                inject(CE_WRITE_PROTECT);
                queue_keys({'x', answer});
                dos_fopen(file_.c_str(), "rb");
                std::exit(0); // reached only if the abort did not end the program
            },
            ::testing::ExitedWithCode(3), "");
    }
}

} // namespace
} // namespace b800::test
