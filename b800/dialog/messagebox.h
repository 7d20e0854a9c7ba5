#pragma once
// Modal question and message boxes, and an input box with a one-line entry field.

namespace b800 {

// Opens a centred window 60 columns wide with the prompt's lines (separated by "\n", at most
// nine, empty lines dropped) and a row of buttons (`type`, see button.h) below them; returns
// the confirmed button's value. A line wider than the box wraps between words, a word wider
// than the box where the row is full; the box grows by the rows it takes (19 lines at most).
// `frame` is a six-character frame string ("" for none). scr.current is as before the call;
// scr.normal and scr.inverse are left as button set them.
//
// A writable prompt is split in place: each line break is overwritten with a terminator, so
// the text afterwards ends after its first line. A constant prompt is left as it is.
// `highlighted` is the button highlighted first, as button() takes it.
int messagebox(char* prmpt, const char* title, const char* frame, unsigned char type,
               unsigned char highlighted = 0);
int messagebox(const char* prmpt, const char* title, const char* frame, unsigned char type,
               unsigned char highlighted = 0);

// Shows message `msgnum` of the message file `fname` with messagebox under the title "error"
// and returns the button's value; 0, showing nothing, when the file cannot be opened.
//
// In the file a line beginning with "#" is a header: after blanks, an optional sign and
// decimal digits give its number (0 without digits), taken modulo 65536 and compared as a
// 16-bit signed number. A message's text runs from the line after its header to the next "#"
// or the end of the file. When several headers carry the number, the last one's text is shown;
// a number no header carries gives an empty box. Lines are read in pieces of up to 199
// characters and a text keeps at most 1999; the rest is not shown.
int messageboxfile(const char* fname, const char* frame, int msgnum, unsigned char type);

// Shows the prompt (split as messagebox's) in a centred window and lets the user edit `str`,
// at most `maxwidth` characters, in an entry field below it. `str` holds at least
// `maxwidth` + 1 bytes; on Enter it receives the edited text, on Esc it keeps its own.
void inputbox(char* prmpt, const char* frame, char* str, int maxwidth);
void inputbox(const char* prmpt, const char* frame, char* str, int maxwidth);

} // namespace b800
