#include <array>
#include <cstring>
#include <string_view>

#include "b800/dialog/help.h"
#include "b800/dialog/help_copy_internal.h"
#include "b800/pc/dos.h"
#include "b800/util/strings.h"

namespace b800 {

namespace {

using line_buffer = std::array<char, help_line_chars + 2>;

// Reads one line without its line break, keeping at most help_line_chars characters. The rest
// of a longer line is skipped rather than read as lines of its own, which could pass for a
// header or page text. A last line without a line break is read whole. Bytes are read one at
// a time so that a NUL in the file cannot hide where the line ends. False at the end of the
// file.
bool read_line(dos_file* f, line_buffer& line) {
    int c = dos_fgetc(f);
    if (c < 0) {
        return false;
    }
    std::size_t n = 0;
    while (c >= 0 && c != '\n') {
        if (n < help_line_chars) {
            line[n++] = static_cast<char>(c);
        }
        c = dos_fgetc(f);
    }
    line[n] = '\0';
    return true;
}

// The page label of a header line (after its "#"): up to the first "\", trailing blanks
// removed, cut to the label length.
std::string_view page_label(const char* header) {
    const char* end = std::strchr(header, '\\');
    std::size_t n = end == nullptr ? std::strlen(header) : static_cast<std::size_t>(end - header);
    while (n > 0 && header[n - 1] == ' ') {
        --n;
    }
    return {header, std::min<std::size_t>(n, help_label_chars)};
}

void release_page(helppage& ht) {
    for (char*& link : ht.label) {
        detail::help_release(link);
    }
    for (char*& line : ht.page_buffer) {
        detail::help_release(line);
    }
    ht.nlabel = 0;
    ht.nline = 0;
}

// Copies the link texts of a header: the texts between one "\" and the next, the last one up
// to the end of the line. A header without "\" has no links; links past the limit, and links
// the heap cannot hold, are left out.
void load_links(const char* header, helppage& ht) {
    const int count = std::min(strcalc(header, '\\'), help_max_links);
    const char* from = std::strchr(header, '\\');
    for (int i = 0; i < count; ++i) {
        const char* text = from + 1;
        const char* next = std::strchr(text, '\\');
        const std::size_t n =
            next == nullptr ? std::strlen(text) : static_cast<std::size_t>(next - text);
        char* copy = detail::help_copy({text, n}, help_label_chars);
        if (copy != nullptr) {
            ht.label[ht.nlabel++] = copy;
        }
        from = next;
    }
}

// Copies the text lines that follow a header; the first line not starting with ";" ends the
// page and is passed over. Lines past the limit are read and dropped.
void load_lines(dos_file* f, line_buffer& line, helppage& ht) {
    while (read_line(f, line) && line[0] == ';') {
        if (ht.nline == help_max_lines) {
            continue;
        }
        char* copy = detail::help_copy(line.data() + 1, help_line_chars);
        if (copy != nullptr) {
            ht.page_buffer[ht.nline++] = copy;
        }
    }
}

} // namespace

int hptf_open(const char* file, const char* label, helppage* ht) {
    // The label may be a text of the page about to be released, so it is copied first.
    std::array<char, help_label_chars + 1> wanted{};
    if (label != nullptr) {
        std::strncpy(wanted.data(), label, help_label_chars);
    }
    release_page(*ht);
    if (file == nullptr || label == nullptr) {
        return 0;
    }
    dos_file* f = dos_fopen(file, "rt");
    if (f == nullptr) {
        return 0;
    }
    int found = 0;
    line_buffer line;
    while (read_line(f, line)) {
        if (line[0] != '#' || page_label(line.data() + 1) != wanted.data()) {
            continue;
        }
        // A later page of the same label replaces this one.
        release_page(*ht);
        found = 1;
        load_links(line.data() + 1, *ht);
        load_lines(f, line, *ht);
    }
    dos_fclose(f);
    return found;
}

int hptf_close(helppage* ht) {
    release_page(*ht);
    return 1;
}

} // namespace b800
