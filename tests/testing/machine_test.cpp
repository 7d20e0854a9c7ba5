// Machines of each kind, scripted keys, runs that stop at a key wait and go on, and what the
// screen shows.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keyboard.h"
#include "b800/pc/console.h"
#include "b800/pc/far.h"
#include "b800/pc/heap.h"
#include "b800/pc/mouse.h"
#include "b800/pc/process.h"
#include "b800/screen/screen.h"
#include "b800/testing/gtest.h"
#include "b800/testing/temporary_folder.h"
#include "b800/window/window.h"

namespace {

using namespace b800;
namespace bt = b800::testing;
using bt::machine;
using bt::machine_options;
using bt::run_state;

// Builds simulated PCs, runs small programs on them and looks at the screen, windows, heap and
// files they leave. A program given to run() goes on until it returns, throws, exits or waits for
// input that is not queued. From a wait, resume() continues it with whatever was fed since, while
// end_run(), a new run or the end of the machine unwinds it. Only one machine can exist at a time,
// so tests that build their own close it in a block before making the next.
struct kind_case {
    pc::adapter_kind adapter;
    int mode;
    bool shadow;
    int mode_after_start; // the mode init_qwrite leaves
    std::uint16_t toolkit_segment;
};

TEST(machine_kinds, start_with_their_adapter_mode_and_buffer) {
    const kind_case cases[] = {
        {pc::adapter_kind::mda, 7, false, 7, 0xB000},
        {pc::adapter_kind::cga, 1, false, 3, 0xB800},
        {pc::adapter_kind::ega, 3, false, 3, 0xB800},
        {pc::adapter_kind::vga, 2, false, 2, 0xB800},
        {pc::adapter_kind::vga, 3, true, 3, pc::shadow_segment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Destroyed at the end of each pass, which lets the next case build its own.
        machine m({.adapter = c.adapter, .mode = c.mode, .shadow_buffer = c.shadow});
        EXPECT_EQ(m.video_mode(), c.mode_after_start);
        EXPECT_EQ(m.screen().mode(), c.mode_after_start);
        EXPECT_EQ(fp_seg(scr.buffer), c.toolkit_segment);
        // print takes the column first, while text() below takes the row first: both mean column
        // 3, row 2.
        print(3, 2, "Hi");
        // With a shadow buffer the text goes to other memory than the display's, so the display is
        // not examined.
        if (!c.shadow) {
            // The display shows the toolkit's output, from B000h on the monochrome adapter.
            EXPECT_EQ(m.screen().text(2, 3, 2), "Hi");
            EXPECT_EQ(m.windows(), (std::vector<bt::window_info>{{0, false, 1, 1, 80, 25}}));
        }
    }
}

TEST(machine_kinds, refuse_a_mode_the_adapter_lacks_and_a_second_machine) {
    EXPECT_THROW(machine({.adapter = pc::adapter_kind::mda, .mode = 3}), std::invalid_argument);
    // Kept alive so that the next construction collides with it. That this one succeeds also shows
    // that the refused machine above left nothing in the way.
    machine first;
    EXPECT_THROW(machine(), std::logic_error);
}

TEST(machine_kinds, leave_nothing_to_the_next) {
    std::filesystem::path folder;
    {
        machine m;
        // Copied out, as the machine is gone when the path is checked.
        folder = m.folder('C');
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        std::ofstream(folder / "left.txt") << "x";
        m.press("F1");
        win_make(5, 5, 20, 5, single_frame, "left", 0x1F, 0x1F);
        m.fail_disk(bt::disk_fault::not_ready);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Without the start screen there is not even the full-screen window 0, so the window list is
    // empty.
    machine m({.start_screen = false});
    EXPECT_EQ(m.keys_queued(), 0u);
    EXPECT_TRUE(m.windows().empty());
    EXPECT_NE(m.folder('C'), folder);
    // No fault is left over for the new machine's drive.
    auto* f = dos_fopen("new.txt", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dos_fclose(f), 0);
    EXPECT_TRUE(std::filesystem::exists(m.folder('C') / "new.txt"));
}

TEST(machine_drives, map_given_folders_and_fresh_ones) {
    // The test's own folder, outside the machine: a unique name, as suites run side by side.
    const bt::temporary_folder owner("b800-testing-given-drive");
    const auto given = owner.root();
    std::ofstream(given / "HELLO.TXT") << "hello";
    {
        // A: gets the test's folder; the empty path asks for a fresh one for C:.
        machine m({.drives = {{'A', given}, {'C', {}}}});
        EXPECT_EQ(m.folder('a'), given);
        EXPECT_NE(m.folder('C'), given);
        // Drives count from 0 for A:, so 2 is C:, although A: is listed first.
        EXPECT_EQ(dos_get_drive(), 2);
        // The file on disk is HELLO.TXT; DOS names are found whatever their case.
        auto* f = dos_fopen("A:\\hello.txt", "rb");
        ASSERT_NE(f, nullptr);
        // Zeroed and longer than the five bytes read, so the text ends in a null for the string
        // comparison.
        char text[8] = {};
        EXPECT_EQ(dos_fread(text, 1, 5, f), 5u);
        dos_fclose(f);
        EXPECT_STREQ(text, "hello");
        EXPECT_THROW(m.folder('D'), std::invalid_argument);
    }
    // A folder the test gave is the test's: it stays.
    EXPECT_TRUE(std::filesystem::exists(given / "HELLO.TXT"));
}

TEST(temporary_folders, hold_files_until_they_go) {
    std::filesystem::path root;
    {
        bt::temporary_folder folder("b800-folder-test");
        root = folder.root();
        EXPECT_TRUE(std::filesystem::is_directory(root));
        EXPECT_EQ(folder.write("sub/a.txt", "text"), root / "sub/a.txt");
        const std::vector<std::uint8_t> bytes = {0, 1, 0xFF};
        folder.write("b.bin", bytes);
        EXPECT_EQ(folder.read("b.bin"), bytes);
        EXPECT_TRUE(folder.read("none").empty());
        // Only the top level is listed, by name: sub was made first but comes second.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"b.bin", "sub"}));
        EXPECT_EQ(folder.path("b.bin"), (root / "b.bin").string());
        // The folder now belongs to the new object, and it is gone once both have left the block.
        bt::temporary_folder moved = std::move(folder);
        EXPECT_EQ(moved.root(), root);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

class run_test : public bt::machine_test {};

// Reads keys and writes each one's character on row 1 until Esc.
void echo_until_esc() {
    // The column lives on the program's own stack and survives a stop, so a key typed after the
    // wait is written behind the earlier ones.
    int col = 1;
    for (;;) {
        char ch = 0, ext = 0;
        get_key(&ch, &ext);
        if (ch == 27) {
            return;
        }
        printchr(col++, 1, ch);
    }
}

TEST_F(run_test, stops_at_a_wait_and_goes_on_with_the_keys_queued_since) {
    // Two keys for a loop that wants more: both are echoed, and the third read is the wait.
    machine().type("ab");
    ASSERT_EQ(machine().run(echo_until_esc), run_state::waiting);
    EXPECT_EQ(machine().screen().text(1, 1, 3), "ab ");
    EXPECT_FALSE(machine().message().empty()); // the wait's name
    machine().type("c");
    EXPECT_EQ(machine().resume(), run_state::waiting);
    EXPECT_EQ(machine().screen().text(1, 1, 3), "abc");
    // Resuming with nothing queued stops at the same wait again.
    EXPECT_EQ(machine().resume(), run_state::waiting);
    machine().press("Esc");
    EXPECT_EQ(machine().resume(), run_state::returned);
    EXPECT_EQ(machine().state(), run_state::returned);
}

TEST_F(run_test, ended_at_a_wait_releases_windows_buffers_and_files) {
    // Taken before the run, as measures for what it must give back.
    const auto blocks = machine().heap_blocks();
    const auto before = machine().screen();
    const std::filesystem::path file = machine().folder() / "open.txt";
    bool unwound = false;
    auto program = [&] {
        // Its destructor sets the flag, which proves that ending the run unwinds the program's
        // stack and does not just abandon it.
        struct guard {
            bool& flag;
            ~guard() { flag = true; }
        } g{unwound};
        pc::heap_bytes scratch = pc::heap_bytes_alloc(100);
        // Nothing in the program closes this file when the run is ended at the key wait, since the
        // close comes after it; the machine has to do it.
        dos_file* f = dos_fopen("open.txt", "wb");
        dos_fwrite("held", 1, 4, f);
        win_make(10, 5, 30, 6, single_frame, "one", 0x1F, 0x1F);
        win_make(20, 8, 30, 6, single_frame, "two", 0x2F, 0x2F);
        alt_screen(1);
        char ch = 0, ext = 0;
        get_key(&ch, &ext);
        dos_fclose(f);
    };
    ASSERT_EQ(machine().run(program), run_state::waiting);
    // The full-screen window and the two made by the program.
    EXPECT_EQ(machine().windows().size(), 3u);
    EXPECT_GT(machine().heap_blocks(), blocks);
    EXPECT_EQ(machine().open_files(), 1u);

    EXPECT_EQ(machine().end_run(), run_state::stopped);
    EXPECT_TRUE(unwound);
    EXPECT_EQ(machine().windows().size(), 1u);
    EXPECT_EQ(machine().heap_blocks(), blocks);
    EXPECT_EQ(machine().open_files(), 0u);
    EXPECT_EQ(machine().screen(), before);
    // What was buffered for the file was written out when it was closed.
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "held");
}

TEST(runs, are_stopped_by_a_new_run_and_by_the_machines_end) {
    // Declared outside the machine's block, because the second program is unwound, and counts
    // itself here, while the machine is being destroyed.
    int ended = 0;
    auto waits = [&] {
        struct guard {
            int& count;
            ~guard() { ++count; }
        } g{ended};
        getch();
    };
    {
        machine m;
        ASSERT_EQ(m.run(waits), run_state::waiting);
        // Starting again unwinds the program still waiting, so one guard has counted by the next
        // line; the other follows at the end of the block.
        ASSERT_EQ(m.run(waits), run_state::waiting);
        EXPECT_EQ(ended, 1);
    }
    EXPECT_EQ(ended, 2);
}

TEST_F(run_test, goes_on_with_mouse_events_fed_at_a_wait) {
    int buttons = -1, x = -1, y = -1;
    ASSERT_EQ(machine().run([&] {
        registers r;
        // Function 0 resets the mouse driver; function 3, after the wait, returns the buttons in
        // bx and the position in cx and dx.
        r.ax = 0;
        int33(r);
        pc::wait_for_input("mouse test");
        r.ax = 3;
        int33(r);
        buttons = r.bx & 0xFF;
        x = r.cx;
        y = r.dx;
    }),
              run_state::waiting);
    EXPECT_EQ(machine().message(), "mouse test");
    machine().mouse_press(pc::mouse_left, 11, 3);
    EXPECT_EQ(machine().resume(), run_state::returned);
    EXPECT_EQ(buttons, 1);
    // The driver counts pixels from 0, eight to a cell: column 11 gives (11 - 1) * 8 = 80, and row
    // 3 gives (3 - 1) * 8 = 16.
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 16);
}

TEST_F(run_test, keeps_the_programs_exceptions_and_exits_from_the_test) {
    EXPECT_EQ(machine().run([] { throw std::runtime_error("broken"); }), run_state::threw);
    EXPECT_EQ(machine().message(), "broken");
    // An int carries no text, so only the state is checked.
    EXPECT_EQ(machine().run([] { throw 42; }), run_state::threw);
    EXPECT_EQ(machine().run([] { pc::exit_with_line("Too many windows", 1); }), run_state::exited);
    EXPECT_EQ(machine().exit_status(), 1);
    EXPECT_EQ(machine().message(), "Too many windows");
    // A program that returns normally keeps what it opened, for the test to look at.
    EXPECT_EQ(machine().run([] { win_make(2, 2, 10, 3, single_frame, "", 0x1F, 0x1F); }),
              run_state::returned);
    EXPECT_EQ(machine().windows().size(), 2u);
}

TEST_F(run_test, a_key_wait_outside_a_run_throws_as_before) {
    EXPECT_THROW(getch(), std::runtime_error);
    ASSERT_EQ(machine().run([] { getch(); }), run_state::waiting);
    EXPECT_THROW(getch(), std::runtime_error); // the test's own thread has no keys to wait for
}

TEST_F(run_test, reads_cells_text_attributes_cursor_and_windows) {
    const int handle = win_make(11, 4, 20, 5, single_frame, "Title", 0x1E, 0x1E);
    // print uses the current attribute, so the text is 4Fh while the window around it stays 1Eh.
    scr.current = 0x4F;
    // The literal is split because b and e are hexadecimal digits and would be read as part of the
    // escape.
    print(2, 2,
          "\x81"
          "ber");
    // Relative to the window: column 11 + 3 - 1 = 13, row 4 + 1 - 1 = 4.
    gotoxy(3, 1);
    auto s = machine().screen();
    EXPECT_EQ(s.ch(12, 5), 0x81);
    EXPECT_EQ(s.attr(12, 5), 0x4F);
    EXPECT_TRUE(s.has_attr(12, 5, "white on red"));
    EXPECT_EQ(s.attr_name(11, 4), "yellow on blue");
    EXPECT_EQ(s.text(5, 12, 4), "\x81"
                                "ber");
    EXPECT_EQ(s.utf8(5, 12, 4), "über");
    EXPECT_EQ(s.utf8(3, 10, 1), "┌");
    // Left, top, width and height: columns 10 to 12 of rows 4 and 5. Column 10 is the frame, which
    // lies outside the window's own area.
    EXPECT_EQ(s.rect_text(10, 4, 3, 2), "\xB3  \n\xB3 \x81");
    EXPECT_EQ(s.cursor().col, 13);
    EXPECT_EQ(s.cursor().row, 4);
    EXPECT_THROW(s.ch(81, 1), std::out_of_range);
    EXPECT_THAT(s, bt::ShowsText(5, 12, "über"));
    EXPECT_THAT(s, bt::HasAttr(12, 5, "white on red"));
    EXPECT_THAT(s, ::testing::Not(bt::ShowsText(5, 12, "uber")));
    // Right and bottom are the last cells inside: 11 + 20 - 1 = 30 and 4 + 5 - 1 = 8.
    EXPECT_EQ(machine().windows().back(), (bt::window_info{handle, true, 11, 4, 30, 8}));
}

TEST_F(run_test, shows_a_message_box_and_its_answer) {
    int answer = 0;
    ASSERT_EQ(machine().run([&] {
        // The call does not return before the resume below, so the answer is set only then.
        answer = messagebox("Save the page?", "Painter", single_frame, button_yes | button_no);
    }),
              run_state::waiting);
    EXPECT_EQ(machine().windows().size(), 2u);
    // The box is the newest window and so the last in the list. Its edges are inclusive, hence the
    // + 1 for width and height.
    const auto box = machine().windows().back();
    EXPECT_NE(machine()
                  .screen()
                  .rect_text(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1)
                  .find("Save the page?"),
              std::string::npos);
    machine().press("Enter");
    EXPECT_EQ(machine().resume(), run_state::returned);
    // No other key was pressed first, so Enter takes the button the box opens on.
    EXPECT_EQ(answer, button_yes);
    EXPECT_EQ(machine().windows().size(), 1u);
}

} // namespace
