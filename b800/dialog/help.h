#pragma once
// The help browser: pages of a plain-text help file shown in a window, with links between
// pages and a history to go back along.
//
// A help file holds pages. A page starts with a header line "#label\link\link..." (spaces
// between the label and the first "\" are not part of it) and goes on with text lines that
// begin with ";". The first other line ends the page; lines outside pages are comments.
// Every link text is the label of the page it leads to, compared exactly, case included.
#include <cstdint>

namespace b800 {

// Limits of one page and of the history. Labels and link texts keep at most help_label_chars
// characters; a line of the file keeps at most help_line_chars (the rest of a longer line is
// passed over), so a page line's text after its ";" keeps one less. Whatever lies beyond a
// limit is left out.
inline constexpr int help_max_links = 80;
inline constexpr int help_max_lines = 80;
inline constexpr int help_max_history = 100;
inline constexpr int help_label_chars = 79;
inline constexpr int help_line_chars = 254;

// The browser's state. Every link text, line and history label is a heap copy owned here;
// the record starts all zero.
struct helppage {
    char* label[help_max_links] = {};       // link texts of the loaded page, in header order
    char* page_buffer[help_max_lines] = {}; // its text lines, without ";" and line break
    char* stack[help_max_history] = {};     // labels visited, first page at the bottom
    std::int16_t nstack = 0;
    std::int16_t nline = 0;
    std::int16_t nlabel = 0;
};

// Shows the page `first_label` of help file `file` in a centred window and browses until the
// user leaves with Esc or a link leads to no page; the window is gone afterwards. Returns 0.
int helpbrowser(const char* first_label, const char* file);

// Loads the page `label` of `file` into `ht` (the last one when several carry the label),
// releasing the page loaded before. Returns 1 when it was found, 0 when the file cannot be
// opened or has no such page.
int hptf_open(const char* file, const char* label, helppage* ht);

// Releases the loaded page's link texts and lines. Returns 1.
int hptf_close(helppage* ht);

// Shows the loaded page in the active window and reads keys until the user picks where to go:
// the selected link after Enter (pushed on the history), the previous page after Alt-F1 (the
// current one popped), or nullptr after Esc. The text returned lives in `ht`. The history
// should hold the current page's label.
char* hptf_show(helppage* ht);

// The browser's arrow keys. Off (the default): Up and Down scroll the text a line, Left and
// Right select the previous and next link. On: on a page with links, Up and Down select links
// as Left and Right do, PgUp and PgDn scroll the text a window at a time, and the text
// scrolls to show the selected link's first line whenever an arrow key selects it; a page
// without links scrolls with Up and Down still.
extern "C" bool help_arrows_step_links; // C linkage: <b800/c.h> offers it too

} // namespace b800
