// The page's characters in a locale that is not UTF-8: in the locale's own set where it has them,
// through the terminal's line-drawing set where not, else as the nearest ASCII; shown right by
// libvterm, which reads bytes as Latin-1 and the line-drawing set as VT100's.
#include "b800/term/glyph_set_internal.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <vterm.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "b800/pc/code_page.h"
#include "b800/term/cell_encoder_internal.h"
#include "b800/term/locale_charset_internal.h"

namespace b800::term {
namespace {

std::string bytes_of(const glyph& g) {
    return std::string(g.bytes.data(), static_cast<std::size_t>(g.size));
}

TEST(GlyphSet, EachCharacterInTheLocalesSetTheLineDrawingSetOrAscii) {
    const terminal_description xterm = describe_terminal({"xterm"}, palette_choice::exact);
    const terminal_description linux_console = describe_terminal({"linux"}, palette_choice::exact);
    terminal_description plain = xterm; // without a line-drawing set
    plain.line_drawing_chars.clear();
    plain.line_drawing_on.clear();
    const struct {
        const char* codeset;
        const terminal_description* terminal;
        std::uint8_t ch;
        const char* bytes;
        bool line_drawing;
    } cases[] = {
        {"UTF-8", &xterm, 0xC9, "\u2554", false},    // ╔ as it is
        {"ISO-8859-1", &xterm, 0x82, "\xE9", false}, // é in Latin-1
        {"ISO-8859-1", &xterm, 0xF8, "\xB0", false}, // ° in Latin-1
        {"ISO-8859-1", &xterm, 'A', "A", false},
        {"ISO-8859-1", &xterm, 0xDA, "l", true},         // ┌ in the line-drawing set
        {"ISO-8859-1", &xterm, 0xC9, "l", true},         // ╔ as the single line
        {"ISO-8859-1", &xterm, 0xB1, "a", true},         // ▒ the checkerboard
        {"ISO-8859-1", &xterm, 0xDB, "a", true},         // █: xterm has no solid block
        {"ISO-8859-1", &linux_console, 0xDB, "0", true}, // the console has one
        {"ISO-8859-1", &linux_console, 0xB0, "h", true}, // and the light shade
        {"ANSI_X3.4-1968", &xterm, 0x82, "?", false},    // é: ASCII has none
        {"ANSI_X3.4-1968", &plain, 0xC4, "-", false},    // ─ without a line-drawing set
        {"ANSI_X3.4-1968", &plain, 0xBA, "|", false},    // ║
        {"ANSI_X3.4-1968", &plain, 0xC5, "+", false},    // ┼
        {"ANSI_X3.4-1968", &plain, 0xB2, "#", false},    // ▓
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.codeset << " " << c.terminal->name << " " << static_cast<int>(c.ch));
        const glyph g = glyphs_in(c.codeset, *c.terminal)[c.ch];
        EXPECT_EQ(bytes_of(g), c.bytes);
        EXPECT_EQ(g.line_drawing, c.line_drawing);
    }
}

// A page of box lines, shades, accented letters and text in a Latin-1 terminal: each byte read
// as the Latin-1 character it is (libvterm takes them as such in UTF-8), the line-drawing set as
// VT100's, shows each as the character itself, or the line-drawing set's, and the text around
// them is not shifted. The Linux console's line-drawing set is its second set (SO, SI).
TEST(GlyphSet, ALatin1TerminalShowsThePage) {
    for (const char* term : {"xterm", "linux"}) {
        SCOPED_TRACE(term);
        const terminal_description terminal = describe_terminal({term}, palette_choice::exact);
        cell_encoder encoder(terminal, "ISO-8859-1");
        const std::unique_ptr<VTerm, void (*)(VTerm*)> vt(vterm_new(page_rows, page_columns),
                                                          vterm_free);
        vterm_set_utf8(vt.get(), 1);
        VTermScreen* screen = vterm_obtain_screen(vt.get());
        vterm_screen_reset(screen, 1);
        const std::string setup = std::string(term) == "linux" ? "\033)0" : "";
        vterm_input_write(vt.get(), setup.data(), setup.size());
        display_page page;
        const std::string row = "\xDA\xC4\xC4\xBF caf\x82 \xB1\xB1 \xC9\xCD\xBB end";
        const char32_t expected[] = {U'┌', U'─', U'─', U'┐', U' ', U'c', U'a', U'f', U'é', U' ',
                                     U'▒', U'▒', U' ', U'┌', U'─', U'┐', U' ', U'e', U'n', U'd'};
        for (int r = 0; r < page_rows; ++r) {
            for (int col = 0; col < page_columns; ++col) {
                const std::size_t at = (static_cast<std::size_t>(r) * page_columns + col) * 2;
                page.cells[at] = col < static_cast<int>(row.size())
                                     ? static_cast<std::uint8_t>(row[static_cast<std::size_t>(col)])
                                     : ' ';
                page.cells[at + 1] = static_cast<std::uint8_t>(r % 2 == 0 ? 0x07 : 0x1E);
            }
        }
        std::string bytes;
        encoder.encode(page.view(), bytes);
        // Then a change in the middle of a row, after which the set must be right again.
        page.cells[(3 * page_columns + 10) * 2] = 'x';
        page.cells[(3 * page_columns + 11) * 2] = 0xC4;
        encoder.encode(page.view(), bytes);
        std::string as_latin1;
        for (const char c : bytes) {
            pc::append_utf8(as_latin1, static_cast<unsigned char>(c));
        }
        vterm_input_write(vt.get(), as_latin1.data(), as_latin1.size());
        EXPECT_EQ(bytes.find("\xE2\x94"), std::string::npos); // no UTF-8 box characters
        for (int r = 0; r < page_rows; ++r) {
            for (int col = 0; col < static_cast<int>(std::size(expected)); ++col) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{r, col}, &cell);
                char32_t want = expected[col];
                if (r == 3 && col == 10) {
                    want = U'x';
                } else if (r == 3 && col == 11) {
                    want = U'─';
                }
                ASSERT_EQ(cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]), want)
                    << "row " << r << " col " << col << ": " << testing::PrintToString(bytes);
            }
        }
    }
}

// The codeset comes from the locale the environment names, here a Latin-1 locale made for the
// test; the program's own locale stays as it was.
TEST(LocaleCharset, ALatin1LocaleIsNotUtf8) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("b800-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string made = "localedef -i en_US -f ISO-8859-1 " +
                             (dir / "en_US.ISO-8859-1").string() + " > /dev/null 2>&1";
    if (std::system(made.c_str()) != 0 || !std::filesystem::exists(dir / "en_US.ISO-8859-1")) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef cannot make en_US.ISO-8859-1 here (the locales package)";
    }
    setenv("LOCPATH", dir.c_str(), 1);
    setenv("LC_ALL", "en_US.ISO-8859-1", 1);
    const std::string latin1 = locale_codeset();
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string utf8 = locale_codeset();
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(latin1, "ISO-8859-1");
    EXPECT_FALSE(is_utf8(latin1));
    EXPECT_TRUE(is_utf8(utf8));
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

} // namespace
} // namespace b800::term
