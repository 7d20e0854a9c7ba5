// int86 against the C++ calls: each row sets registers for one BIOS, mouse or DOS function,
// makes the call through the C interface, and checks the answer against what the toolkit's
// C++ routines say about the same machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "b800/c/dos.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/keyboard.h"
#include "b800/input/mouse.h"
#include "b800/pc/dos.h"
#include "b800/pc/machine.h"
#include "b800/screen/screen.h"
#include "b800/testing/machine.h"

namespace b800::test {
namespace {

// Drives BIOS, mouse and DOS functions through the C register calls and compares the answers with
// the toolkit's own routines. Most tests are tables of these rows: run_rows gives a row a fresh
// machine, runs its optional preparation, makes the call and passes the resulting registers to its
// check. All three steps happen inside one m.run, so toolkit calls in them act on the same
// machine. The tests at the end use int86x instead where DOS needs a pointer in DS:DX.
struct int86_row {
    const char* name;
    int intno;
    REGS in;
    std::function<void()> prepare; // on the machine, before the call
    std::function<void(const REGS& out)> check;
};

// Starts from zeroed registers, so whatever a row does not set is 0; AX is 0200h after ah(0x02).
REGS ah(unsigned char function) {
    REGS r{};
    r.h.ah = function;
    return r;
}

// Works on its own copy and returns it, which lets a row build its registers in one expression.
// The setter runs last: what it leaves alone, such as AH from ah(), stays.
REGS with(REGS r, const std::function<void(REGS&)>& set) {
    set(r);
    return r;
}

void run_rows(const std::vector<int86_row>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::machine m;
        // Queued for each row, whether it uses it or not: the keyboard rows rely on finding F2
        // first in the queue.
        m.press("F2");
        REGS out{};
        ASSERT_EQ(m.run([&] {
            // A row may leave `prepare` as {}, and calling an empty std::function throws. `check`
            // is called without such a test, so a row must supply it.
            if (row.prepare) {
                row.prepare();
            }
            // The rows are const while int86 takes a pointer to modifiable registers, hence the
            // copy.
            REGS in = row.in;
            const int ax = int86(row.intno, &in, &out);
            EXPECT_EQ(ax, out.x.ax);
            row.check(out);
        }),
                  testing::run_state::returned);
    }
}

TEST(int86, video_functions_answer_as_the_screen_routines) {
    run_rows({
        {"02h set cursor",
         0x10,
         with(ah(0x02), [](REGS& r) { r.h.dh = 4, r.h.dl = 9; }),
         {},
         [](const REGS&) {
             int x = 0, y = 0;
             wherexy(&x, &y);
             // The BIOS counts columns and rows from 0 and the toolkit from 1: DL = 9 is column 10
             // and DH = 4 is row 5.
             EXPECT_EQ(x, 10);
             EXPECT_EQ(y, 5);
         }},
        {"03h read cursor", 0x10, ah(0x03),
         [] {
             b800::gotoxy(7, 3);
             set_cursor(2, 5);
         },
         [](const REGS& out) {
             int x = 0, y = 0, start = 0, end = 0;
             wherexy(&x, &y);
             what_cursor(&start, &end);
             EXPECT_EQ(out.h.dl + 1, x);
             EXPECT_EQ(out.h.dh + 1, y);
             EXPECT_EQ(out.h.ch, start);
             EXPECT_EQ(out.h.cl, end);
         }},
        {"01h cursor shape",
         0x10,
         with(ah(0x01), [](REGS& r) { r.h.ch = 1, r.h.cl = 6; }),
         {},
         [](const REGS&) {
             int start = 0, end = 0;
             what_cursor(&start, &end);
             EXPECT_EQ(start, 1);
             EXPECT_EQ(end, 6);
         }},
        {"08h character and attribute", 0x10, ah(0x08),
         [] {
             scr.current = 0x1E;
             print(4, 2, "Q");
             // Printing moves the cursor on, and function 08h reads the cell under it, so the
             // cursor goes back to the 'Q'.
             b800::gotoxy(4, 2);
         },
         [](const REGS& out) {
             char ch = 0, attr = 0;
             readxy(&ch, &attr);
             EXPECT_EQ(out.h.al, static_cast<unsigned char>(ch));
             EXPECT_EQ(out.h.ah, static_cast<unsigned char>(attr));
             // Compared with the letter itself too, since the two ways of reading could agree on a
             // wrong cell.
             EXPECT_EQ(out.h.al, 'Q');
         }},
        {"0Fh mode and page",
         0x10,
         ah(0x0F),
         {},
         [](const REGS& out) {
             // Starting at -1 makes a value that what_mode failed to set visible.
             int mode = -1, page = -1;
             what_mode(&mode, &page);
             EXPECT_EQ(out.h.al, mode);
             EXPECT_EQ(out.h.bh, page);
         }},
        {"00h set mode",
         0x10,
         with(ah(0x00), [](REGS& r) { r.h.al = 2; }),
         {},
         [](const REGS&) {
             int mode = -1, page = -1;
             what_mode(&mode, &page);
             EXPECT_EQ(mode, 2);
         }},
        {"1003h bright backgrounds",
         0x10,
         with(ah(0x10), [](REGS& r) { r.h.al = 3, r.h.bl = 0; }),
         {},
         [](const REGS&) { EXPECT_EQ(what_blink(), 0); }},
        {"12h EGA information",
         0x10,
         with(ah(0x12), [](REGS& r) { r.h.bl = 0x10, r.x.cx = 0xFFFF; }),
         {},
         [](const REGS& out) { EXPECT_EQ(out.x.cx != 0xFFFF, test_ega() == 1); }},
        // A function the C interface does not name reaches the BIOS all the same.
        {"0Eh teletype", 0x10, with(ah(0x0E), [](REGS& r) { r.h.al = 'T'; }),
         [] { b800::gotoxy(1, 1); },
         [](const REGS&) {
             char ch = 0, attr = 0;
             // Teletype output advances the cursor, so it is put back on the cell before readxy
             // looks there.
             b800::gotoxy(1, 1);
             readxy(&ch, &attr);
             EXPECT_EQ(ch, 'T');
         }},
        {"unknown video function",
         0x10,
         with(ah(0x77), [](REGS& r) { r.x.bx = 0x1234; }),
         {},
         [](const REGS& out) {
             // A function the BIOS does not have leaves the registers as they were sent, AH = 77h
             // over AL = 0, and reports no carry.
             EXPECT_EQ(out.x.ax, 0x7700);
             EXPECT_EQ(out.x.bx, 0x1234);
             EXPECT_EQ(out.x.cflag, 0);
         }},
    });
}

TEST(int86, keyboard_functions_answer_as_the_keyboard_routines) {
    run_rows({
        {"00h read key", 0x16, ah(0x00), [] { pc::push_key(0x3C00); },
         [](const REGS& out) {
             EXPECT_EQ(out.x.ax, 0x3C00);        // F2, queued by the row's machine
             EXPECT_EQ(read_key_code(), 0x3C00); // the key pushed next is read the same
         }},
        {"01h key waiting",
         0x16,
         ah(0x01),
         {},
         [](const REGS& out) {
             EXPECT_EQ(out.x.ax, 0x3C00);
             EXPECT_EQ(out.x.flags & 0x40, 0); // ZF clear: a key is there
             // Function 01h looks without taking: the same key is still there to be read
             // afterwards.
             EXPECT_EQ(read_key_code(), out.x.ax);
         }},
        {"01h no key", 0x16, ah(0x01), [] { (void)read_key_code(); },
         [](const REGS& out) {
             // The preparation has taken the F2, so the queue is empty; the call answers with the
             // zero flag set (40h) and does not wait.
             EXPECT_EQ(out.x.ax, 0);
             EXPECT_NE(out.x.flags & 0x40, 0);
         }},
        {"02h shift flags", 0x16, ah(0x02), [] { pc::current().shift_flags = 0x05; },
         [](const REGS& out) {
             char ch = 0, flags = 0;
             unsigned int code = 0;
             // Needs a key as well as the flags; the row's F2 is still queued, so this does not
             // wait.
             scan_xkey(&ch, &code, &flags);
             EXPECT_EQ(out.h.al, static_cast<unsigned char>(flags));
             EXPECT_EQ(out.h.al, 0x05);
         }},
    });
}

TEST(int86, mouse_functions_answer_as_the_mouse_routines) {
    run_rows({
        {"00h reset",
         0x33,
         REGS{},
         {},
         [](const REGS& out) {
             // FFFFh reports a mouse driver, and BX gives the number of buttons.
             EXPECT_EQ(out.x.ax, 0xFFFF);
             EXPECT_EQ(out.x.bx, 2);
             EXPECT_TRUE(mouse_start());
         }},
        {"04h then 03h position", 0x33,
         with(REGS{}, [](REGS& r) { r.x.ax = 4, r.x.cx = 80, r.x.dx = 40; }),
         [] { (void)mouse_start(); },
         [](const REGS&) {
             // Reads back through function 03h what function 04h set. 80 and 40 are multiples of
             // 8, the usual size of a text cell in mouse units, so rounding to cells would not
             // alter them.
             REGS r{};
             r.x.ax = 3;
             int86(0x33, &r, &r);
             EXPECT_EQ(r.x.cx, 80);
             EXPECT_EQ(r.x.dx, 40);
         }},
    });
}

TEST(int86, dos_functions_answer_as_the_dos_layer) {
    run_rows({
        {"19h current drive",
         0x21,
         ah(0x19),
         {},
         [](const REGS& out) {
             EXPECT_EQ(out.h.al, dos_get_drive());
             EXPECT_EQ(out.x.cflag, 0);
         }},
        {"0Eh select drive",
         0x21,
         with(ah(0x0E), [](REGS& r) { r.h.dl = 2; }),
         {},
         [](const REGS& out) {
             // Selecting a drive returns the number of drives, not the drive chosen, so the choice
             // is checked through dos_get_drive.
             EXPECT_EQ(out.h.al, 26);
             EXPECT_EQ(dos_get_drive(), 2);
         }},
        {"30h version",
         0x21,
         ah(0x30),
         {},
         [](const REGS& out) {
             // The major version is in AL and the minor in AH, which makes this DOS 5.0.
             EXPECT_EQ(out.h.al, 5);
             EXPECT_EQ(out.h.ah, 0);
             EXPECT_EQ(out.x.cflag, 0);
         }},
        {"02h character out", 0x21, with(ah(0x02), [](REGS& r) { r.h.dl = 'D'; }),
         [] { b800::gotoxy(3, 1); },
         [](const REGS&) {
             char ch = 0, attr = 0;
             b800::gotoxy(3, 1);
             readxy(&ch, &attr);
             EXPECT_EQ(ch, 'D');
         }},
    });
}

// What DOS does with a call it has not: carry set and AX = 1, for an interrupt the machine has
// not, a DOS function the layer has not, and a file opened in a way the layer cannot.
TEST(int86, calls_that_are_not_there_fail_as_dos_does) {
    struct failing {
        const char* name;
        int intno;
        REGS in;
        unsigned error;
    };
    // The last column is the DOS error expected in AX: 1 invalid function, 12 invalid access code,
    // 6 invalid handle.
    const failing rows[] = {
        {"INT 13h", 0x13, ah(0x02), 1},
        {"INT 21h function 42h (seek)", 0x21, ah(0x42), 1},
        {"INT 21h function 99h", 0x21, ah(0x99), 1},
        {"open for reading and writing", 0x21, with(ah(0x3D), [](REGS& r) { r.h.al = 2; }), 12},
        {"close of a handle never opened", 0x21, with(ah(0x3E), [](REGS& r) { r.x.bx = 9; }), 6},
    };
    // One machine serves all the rows here, unlike run_rows, so state would carry over from one to
    // the next; the registers are fresh for each.
    testing::machine m;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        REGS in = row.in;
        REGS out{};
        ASSERT_EQ(m.run([&] { int86(row.intno, &in, &out); }), testing::run_state::returned);
        EXPECT_EQ(out.x.cflag, 1);
        // Carry is reported twice, in cflag and as bit 0 of the flags word, and the two must
        // agree.
        EXPECT_EQ(out.x.flags & 1, 1);
        EXPECT_EQ(out.x.ax, row.error);
    }
}

// Function 09h prints the program's own string up to its '$' at the cursor.
TEST(int86, dos_prints_a_dollar_ended_string) {
    testing::machine m;
    ASSERT_EQ(m.run([] {
        char text[] = "DOS says hi$not this";
        SREGS s{};
        // Fills in the current segment registers first; after that DS alone is pointed at the
        // string.
        segread(&s);
        REGS r{};
        r.h.ah = 0x09;
        s.ds = static_cast<unsigned short>(b800_fp_seg(text));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(text));
        int86x(0x21, &r, &r, &s);
        EXPECT_EQ(r.x.cflag, 0);
    }),
              testing::run_state::returned);
    // The 11 characters before the '$' are followed by 9 blanks, so neither the '$' nor the text
    // after it was printed.
    EXPECT_EQ(m.screen().text(1, 1, 20), "DOS says hi         ");
}

// Files through handles: create, write, close, open, read back, delete; a name that is not
// there fails with DOS's "file not found".
TEST(int86, dos_file_handles_write_and_read_a_file) {
    testing::machine m;
    std::string read_back;
    unsigned missing_error = 0;
    ASSERT_EQ(m.run([&] {
        char name[] = "NOTE.TXT";
        char text[] = "written through INT 21h";
        char buffer[64] = {};
        SREGS s{};
        segread(&s);
        REGS r{};
        // Sets AH and nothing else. r is both input and output, so a step must save or replace
        // what the previous call left in it, AL included.
        const auto call = [&](unsigned char function) {
            r.h.ah = function;
            int86x(0x21, &r, &r, &s);
            return r.x.cflag == 0;
        };
        s.ds = static_cast<unsigned short>(b800_fp_seg(name));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(name));
        r.x.cx = 0;
        ASSERT_TRUE(call(0x3C));
        // Saved because the write returns its byte count in AX, where the handle is now.
        const unsigned short handle = r.x.ax;
        r.x.bx = handle;
        // Leaves out the terminator: 24 bytes in the array, 23 written.
        r.x.cx = sizeof text - 1;
        s.ds = static_cast<unsigned short>(b800_fp_seg(text));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(text));
        ASSERT_TRUE(call(0x40));
        ASSERT_EQ(r.x.ax, sizeof text - 1);
        r.x.bx = handle;
        ASSERT_TRUE(call(0x3E));
        s.ds = static_cast<unsigned short>(b800_fp_seg(name));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(name));
        // Access mode 0 opens for reading. AL must be set here, since it is part of the AX left by
        // the close.
        r.h.al = 0;
        ASSERT_TRUE(call(0x3D));
        // The new handle moves to BX before the read replaces AX; BX then still holds it for the
        // close.
        r.x.bx = r.x.ax;
        r.x.cx = sizeof buffer;
        s.ds = static_cast<unsigned short>(b800_fp_seg(buffer));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(buffer));
        ASSERT_TRUE(call(0x3F));
        // AX is the number of bytes read, 23 and not the 64 asked for, so the string is built from
        // that length and before the close changes AX.
        read_back.assign(buffer, r.x.ax);
        ASSERT_TRUE(call(0x3E));
        s.ds = static_cast<unsigned short>(b800_fp_seg(name));
        r.x.dx = static_cast<unsigned short>(b800_fp_off(name));
        ASSERT_TRUE(call(0x41));
        // DS:DX still points at the name from the delete, so the access mode is the one register
        // to set again.
        r.h.al = 0;
        EXPECT_FALSE(call(0x3D));
        missing_error = r.x.ax;
    }),
              testing::run_state::returned);
    EXPECT_EQ(read_back, "written through INT 21h");
    EXPECT_EQ(missing_error, 2U);
    // Looks at the host directory itself, so the delete is not judged by the DOS calls alone.
    EXPECT_FALSE(std::filesystem::exists(m.folder() / "NOTE.TXT"));
}

} // namespace
} // namespace b800::test
