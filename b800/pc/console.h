#pragma once
// The runtime's console calls: unechoed character input with one character of push-back, and
// string output at the cursor through BIOS teletype.
namespace b800 {

// An extended key gives 0 first, then its scan code on the next call.
int getch();
// Pushes one character back; the next getch returns it. Returns c, or -1 when one is pending.
int ungetch(int c);
// Writes the string at the cursor of the active page; returns the last character written.
int cputs(const char* s);

} // namespace b800
