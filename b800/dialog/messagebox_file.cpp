#include <array>
#include <cstdint>

#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"

namespace b800 {

namespace {

constexpr int line_size = 200;  // 199 characters and the terminator
constexpr int text_size = 2000; // the message text and its terminator

bool is_blank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number of a header line (the text after its "#"), modulo 65536.
std::uint16_t header_number(const char* rest) {
    const auto* p = reinterpret_cast<const unsigned char*>(rest);
    while (is_blank(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    std::uint16_t number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        number = static_cast<std::uint16_t>(number * 10u + (*p - '0'));
    }
    return negative ? static_cast<std::uint16_t>(0u - number) : number;
}

// A bounded text: what does not fit is dropped.
struct message_text {
    std::array<char, text_size> chars{};
    int length = 0;

    void clear() {
        length = 0;
        chars[0] = '\0';
    }
    void append(char c) {
        if (length < text_size - 1) {
            chars[length++] = c;
            chars[length] = '\0';
        }
    }
};

// Collects the message text up to the next "#" (consumed) or the end of the file.
void read_message(dos_file* file, message_text& text) {
    text.clear();
    for (int c = dos_fgetc(file); c != -1 && c != '#'; c = dos_fgetc(file)) {
        text.append(static_cast<char>(c));
    }
}

} // namespace

int messageboxfile(const char* fname, const char* frame, int msgnum, unsigned char type) {
    dos_file* file = fname != nullptr ? dos_fopen(fname, "rt") : nullptr;
    if (file == nullptr) {
        return 0;
    }
    const auto wanted = static_cast<std::int16_t>(msgnum);
    std::array<char, line_size> line{};
    message_text text;
    while (dos_fgets(line.data(), line_size, file) != nullptr) {
        if (line[0] == '#' && static_cast<std::int16_t>(header_number(&line[1])) == wanted) {
            read_message(file, text);
        }
    }
    const int result = messagebox(text.chars.data(), "error", frame, type);
    dos_fclose(file);
    return result;
}

} // namespace b800
