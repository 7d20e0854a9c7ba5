// Every routine family once through the C interface: C code (c_families.c) drives the toolkit
// on a headless machine, and the test checks what the C++ side sees.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "b800/testing/machine.h"
#include "c_families.h"

namespace b800::test {
namespace {

using testing::run_state;

// Checks from the C++ side what the C routines do. The record tests compare addresses and layouts
// as the two languages see them; the family tests run a routine inside a headless machine, then
// look at its results, the screen or the windows. Keys, files and faults are set up before m.run,
// whose lambda stores results in captured locals. A run that ends as `returned` has finished,
// while `waiting` means it stopped for input: the test may then inspect the screen, supply a key
// or click, and continue it with resume.
TEST(c_records, are_the_objects_the_cpp_side_uses) {
    EXPECT_EQ(c_address_of_scr(), static_cast<const void*>(&b800::scr));
    EXPECT_EQ(c_address_of_w(), static_cast<const void*>(b800::w));
    EXPECT_EQ(c_address_of_color(), static_cast<const void*>(&b800::color));
    EXPECT_EQ(c_address_of_mn(), static_cast<const void*>(&b800::mn));
}

// The C compiler's layout, as c_families.c lists it, against the C++ compiler's.
#define CPP_LAYOUT(record, field) offsetof(b800::record, field), sizeof(b800::record::field)
TEST(c_records, the_c_compiler_lays_them_out_as_cpp_does) {
    const std::size_t cpp[] = {
        sizeof(b800::screen_structure),
        CPP_LAYOUT(screen_structure, buffer),
        CPP_LAYOUT(screen_structure, current),
        CPP_LAYOUT(screen_structure, list),
        CPP_LAYOUT(screen_structure, update),
        sizeof(b800::window_structure),
        CPP_LAYOUT(window_structure, attribute),
        CPP_LAYOUT(window_structure, buffer),
        sizeof(b800::menu_color),
        CPP_LAYOUT(menu_color, c_disabled),
        sizeof(b800::field_structure),
        CPP_LAYOUT(field_structure, cursor_loc),
        CPP_LAYOUT(field_structure, y),
        sizeof(b800::vmenu_structure),
        CPP_LAYOUT(vmenu_structure, fun),
        CPP_LAYOUT(vmenu_structure, info),
        sizeof(b800::helppage),
        CPP_LAYOUT(helppage, stack),
        CPP_LAYOUT(helppage, nlabel),
    };
    constexpr int n = sizeof cpp / sizeof cpp[0];
    std::size_t c[n] = {};
    // Asserted before the loop, because a differing count would pair unrelated entries. The C side
    // returns its full count, so a longer list there is caught too, though just n values are
    // copied.
    ASSERT_EQ(c_record_layout(c, n), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(c[i], cpp[i]) << "entry " << i;
    }
}
#undef CPP_LAYOUT

TEST(c_families, screen_output_goes_through_scr) {
    testing::machine m;
    ASSERT_EQ(m.run([] { c_screen_family(); }), run_state::returned);
    const auto s = m.screen();
    // text takes the row first and then the column, while attr and ch take the column first:
    // print(3, 2) is read back as text(2, 3, 6).
    EXPECT_EQ(s.text(2, 3, 6), "from C");
    EXPECT_EQ(s.attr(3, 2), 0x4F); // highlighted
    // The first column past the highlight, which covers columns 3 to 6.
    EXPECT_EQ(s.attr(7, 2), 0x1E);
    EXPECT_EQ(s.text(3, 1, 3), "dma");
    EXPECT_EQ(s.text(1, 1, 8), "composed"); // shown when the off-screen copy was
    // The cursor left by the routine's closing gotoxy(10, 5), kept in window 0's record.
    EXPECT_EQ(b800::w[0].x, 10);
    EXPECT_EQ(b800::w[0].y, 5);
}

TEST(c_families, windows_open_print_and_move) {
    testing::machine m;
    int handle = 0;
    ASSERT_EQ(m.run([&] { handle = c_window_family(); }), run_state::returned);
    ASSERT_EQ(handle, 1);
    const auto windows = m.windows();
    ASSERT_EQ(windows.size(), 2U);
    // Made at column 11 and moved right by 2, the window starts at 13; 20 columns and 3 rows end
    // it at 13 + 20 - 1 = 32 and 6 + 3 - 1 = 8.
    EXPECT_EQ(windows[1], (testing::window_info{1, true, 13, 6, 32, 8}));
    // Position 1, 1 of the window is the first cell of that rectangle, so the frame lies outside
    // it.
    EXPECT_EQ(m.screen().text(6, 13, 11), "in a window");
    EXPECT_EQ(m.screen().ch(40, 15), 0xC9); // the double frame's top-left corner
    EXPECT_EQ(m.screen().attr(40, 15), 0x0E);
}

TEST(c_families, keys_come_as_get_key_and_scan_key_give_them) {
    testing::machine m;
    m.press("F1");
    m.press("a");
    unsigned int got = 0;
    ASSERT_EQ(m.run([&] { got = c_keyboard_family(); }), run_state::returned);
    EXPECT_EQ(got >> 16, 0x3BU);      // F1's scan code from get_key
    EXPECT_EQ(got & 0xFFFF, 0x1E61U); // the whole code of "a" from scan_key
}

TEST(c_families, the_line_editor_fills_the_callers_buffer) {
    testing::machine m;
    m.type("hello");
    m.press("Enter");
    char text[11] = {};
    std::uint16_t key = 0;
    ASSERT_EQ(m.run([&] { key = c_line_editor_family(text, sizeof text); }), run_state::returned);
    // Enter's whole code: scan code 1Ch above character 0Dh.
    EXPECT_EQ(key, 0x1C0D);
    EXPECT_STREQ(text, "hello!");
}

TEST(c_families, a_form_edits_its_fields_in_turn) {
    testing::machine m;
    // End puts the cursor behind the preset "Ann", so the typed letter is appended. Tab then moves
    // to the phone field and Enter finishes the form.
    m.press("End");
    m.type("e");
    m.press("Tab");
    m.type("555");
    m.press("Enter");
    char name[21] = {};
    char phone[11] = {};
    ASSERT_EQ(m.run([&] { c_form_family(name, phone); }), run_state::returned);
    EXPECT_STREQ(name, "Anne");
    EXPECT_STREQ(phone, "555");
}

TEST(c_families, a_message_box_answers_with_the_buttons_bit) {
    testing::machine m;
    int answer = 0;
    // With no key queued the box stays open, which lets the test read its text. The lambda assigns
    // `answer` when the routine returns, so its check has to follow resume.
    ASSERT_EQ(m.run([&] { answer = c_messagebox_family(); }), run_state::waiting);
    const std::string shown = m.screen().rect_text(1, 1, 80, 25);
    EXPECT_NE(shown.find("Go on?"), std::string::npos);
    EXPECT_NE(shown.find("Second line"), std::string::npos);
    m.type("n");
    ASSERT_EQ(m.resume(), run_state::returned);
    EXPECT_EQ(answer, 0x20);
    // The box has removed its own window; window 0 remains.
    EXPECT_EQ(m.windows().size(), 1U);
}

TEST(c_families, a_pick_list_returns_the_index) {
    testing::machine m;
    m.press("Down");
    m.press("Enter");
    // Starts at a value that is neither a list index nor the usual -1, so a result left unset
    // would show.
    int choice = -2;
    ASSERT_EQ(m.run([&] { choice = c_pick_list_family(); }), run_state::returned);
    EXPECT_EQ(choice, 1);
}

TEST(c_families, the_file_picker_counts_matching_files) {
    testing::machine m;
    for (const char* name : {"one.txt", "two.txt", "other.dat"}) {
        std::ofstream(m.folder() / name) << "x";
    }
    int count = 0;
    ASSERT_EQ(m.run([&] { count = c_file_picker_family(); }), run_state::returned);
    EXPECT_EQ(count, 2);
}

TEST(c_families, a_menu_calls_the_c_function_of_the_item) {
    testing::machine m;
    // Moves from the first item, which has dummyfun, to the second, whose function counts its
    // calls.
    m.press("Down");
    m.press("Enter");
    int called = 0;
    int result = 0;
    ASSERT_EQ(m.run([&] { result = c_menu_family(&called); }), run_state::returned);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(result, 1);
}

TEST(c_families, the_help_file_is_read_into_a_helppage) {
    testing::machine m;
    // The '#' line names the page and gives two links after backslashes; the ';' lines are its
    // text. The routine returns links * 100 + lines.
    std::ofstream(m.folder() / "c.hlp") << "#Start\\Next\\Back\n;line one\n;line two\n;three\n";
    int found = 0;
    ASSERT_EQ(m.run([&] { found = c_help_family("c.hlp"); }), run_state::returned);
    EXPECT_EQ(found, 203); // two links, three lines
}

TEST(c_families, a_c_critical_error_handler_fails_the_request_with_hardretn) {
    testing::machine m;
    m.fail_disk(testing::disk_fault::not_ready);
    int calls = 0;
    int drive = -1;
    int error = 0;
    ASSERT_EQ(m.run([&] { error = c_critical_error_family(&calls, &drive); }), run_state::returned);
    // One call shows that hardretn ended the request without a retry; the 5 checked below is its
    // argument, read back through _doserrno.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drive, 2); // C:
    EXPECT_EQ(error, 5);
}

TEST(c_families, strings_and_bits) {
    char out[32] = {};
    // "MIXED CASE": "case" found at 6 regardless of case; bits 7..4 of ABCDh are Ch; 4 ones.
    EXPECT_EQ(c_string_family(out), 6 * 1000 + 0xC * 10 + 4);
    EXPECT_STREQ(out, "MIXED CASE");
}

TEST(c_families, console_calls_read_pushed_back_and_extended_keys) {
    testing::machine m;
    m.press("F1");
    int got[5] = {};
    ASSERT_EQ(m.run([&] { c_console_family(got); }), run_state::returned);
    EXPECT_EQ(got[0], 'q');
    EXPECT_EQ(got[1], 1);
    EXPECT_EQ(got[2], 'q');
    EXPECT_EQ(got[3], 0);
    EXPECT_EQ(got[4], 0x3B);
    EXPECT_EQ(m.screen().text(1, 1, 3), "tty");
}

TEST(c_families, kbhit_with_nothing_queued_waits_for_the_host) {
    testing::machine m;
    int got[5] = {};
    // ungetch's character counts, so the first kbhit answers at once; the getch after it waits.
    ASSERT_EQ(m.run([&] { c_console_family(got); }), run_state::waiting);
    // The message names the call in which the program is waiting.
    EXPECT_EQ(m.message(), "getch");
}

TEST(c_families, dos_search_drives_and_int21_with_program_pointers) {
    testing::machine m;
    // The routine changes into this directory through INT 21h and returns -1 if that fails.
    std::filesystem::create_directory(m.folder() / "SUB");
    for (const char* name : {"A.DAT", "B.DAT", "c.txt"}) {
        std::ofstream(m.folder() / name) << "x";
    }
    char cwd[64] = "unchanged";
    int result = 0;
    ASSERT_EQ(m.run([&] { result = c_dos_family(cwd); }), run_state::returned);
    // That is 122: c.txt and the directory SUB do not match "*.DAT", and drives count from 0 = A,
    // so C is 2.
    EXPECT_EQ(result, 100 + 2 * 10 + 2); // A.DAT first, two files, drive C
    EXPECT_STREQ(cwd, "SUB");
}

TEST(c_families, a_click_ends_a_wait_once_the_mouse_is_started) {
    testing::machine m;
    int running = 0;
    int got = 0;
    ASSERT_EQ(m.run([&] { got = c_mouse_family(&running); }), run_state::waiting);
    EXPECT_EQ(running, 1);
    // The click comes once the program is already waiting, and -1 tells it apart from a key.
    m.click(5, 5);
    ASSERT_EQ(m.resume(), run_state::returned);
    EXPECT_EQ(got, -1);
}

TEST(c_families, far_pointers_reach_text_memory_and_the_programs_own) {
    testing::machine m;
    int ok = 0;
    ASSERT_EQ(m.run([&] { ok = c_far_pointer_family(); }), run_state::returned);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(m.screen().ch(1, 1), 'Z');
    EXPECT_EQ(m.screen().attr(1, 1), 0x4E);
}

} // namespace
} // namespace b800::test
