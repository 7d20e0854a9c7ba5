#pragma once
// Character editing on NUL-terminated strings, by 0-based index. A position outside the string
// is ignored; appendch and insertch need room for one more character in the buffer.
namespace b800 {

void appendch(char* string, char ch);
// Index 0 … length; length appends.
void insertch(char* string, char ch, int pos);
// Index 0 … length − 1; the rest of the string moves one place left.
void delmidch(char* string, int pos);
// Index 0 … length − 1; the length stays.
void overwrite(char* string, char ch, int pos);
// An empty string stays empty.
void dellastch(char* string);

} // namespace b800
