/*
 * Decides for each page whether the terminal gets the whole page, a window of its rows or a
 * message asking for more room. Page and window go through the cell encoder, while the message is
 * written directly from terminal sequences. Both collect their bytes in one buffer, which is
 * written out and emptied before the call returns. The choice rests on the last terminal size and
 * last page size, and a change of either makes the message due again.
 */
#include "b800/term/presenter_internal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "b800/pc/code_page.h"

namespace b800::term {

namespace {
// Fills each line with as many words as fit and cuts longer words into pieces. With width 5,
// "abcdefg hi" gives "abcde" and "fg hi". The width must be at least 1, or the cutting loop would
// never end.
std::vector<std::u32string> wrap_words(const std::u32string& text, int width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(U' ', pos);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        std::u32string word = text.substr(pos, end - pos);
        pos = end + 1;
        while (static_cast<int>(word.size()) > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : U" " + word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Each byte outside ASCII becomes its own '?', so a two-byte UTF-8 character shows as two.
std::u32string widen(const std::string& s) {
    std::u32string w;
    for (unsigned char c : s) {
        w += static_cast<char32_t>(c < 0x80 ? c : '?');
    }
    return w;
}

std::u32string number(int n) {
    return widen(std::to_string(n));
}
} // namespace

// The terminal description is kept by reference and must outlive the presenter.
presenter::presenter(const terminal_description& terminal, int fd, std::string name,
                     const std::string& codeset)
    : terminal_(terminal), fd_(fd), name_(std::move(name)), encoder_(terminal, codeset) {}

bool presenter::too_small() const {
    return rows_ < page_rows_ - most_hidden_rows || columns_ < page_columns_;
}

// The stored row keeps its old value once the whole page fits, so it counts only while a window
// shows.
int presenter::first_shown_row() const {
    return rows_ < page_rows_ && !too_small() ? first_shown_ : 0;
}

void presenter::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    message_shown_ = false;
    encoder_.resize(rows, columns);
}

void presenter::present(const page_view& page) {
    if (page.width() != page_columns_ || page.height() != page_rows_) {
        page_columns_ = page.width();
        page_rows_ = page.height();
        // The message states the page's size, so a new size needs it drawn afresh.
        message_shown_ = false;
        first_shown_ = 0;
    }
    if (too_small()) {
        show_too_small();
    } else if (rows_ < page_rows_) {
        encoder_.encode(window_of(page), out_);
    } else {
        encoder_.encode(page, out_);
    }
    flush();
}

// The terminal's rows of the page, moved as little as keeps the cursor's row among them.
page_view presenter::window_of(const page_view& page) {
    // On 24 rows of a 25-row page, a cursor on row 24 moves the window from 0 to 1, and the cursor
    // is then row 23 of it. Going back up to row 5 leaves the window at 1. The second clamp keeps
    // the window inside the page.
    first_shown_ = std::clamp(first_shown_, page.cursor_row - rows_ + 1, page.cursor_row);
    first_shown_ = std::clamp(first_shown_, 0, page_rows_ - rows_);
    page_view window = page;
    window.window = page_window{first_shown_, rows_};
    window.cursor_row -= first_shown_;
    return window;
}

void presenter::send(const std::string& bytes) {
    out_ += bytes;
    flush();
}

// A write may take only part of the buffer, so the loop goes on from what was sent. A full
// non-blocking descriptor is waited for without a timeout, and an interrupted write is tried
// again. After another error the remaining bytes are dropped.
void presenter::flush() {
    std::size_t done = 0;
    while (done < out_.size()) {
        const ssize_t n = write(fd_, out_.data() + done, out_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd writable{fd_, POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (n < 0 && errno != EINTR) {
            break; // the terminal has gone; reading keys will tell
        }
    }
    out_.clear();
}

// Centred, word-wrapped; the page is repainted once the terminal is large enough again.
void presenter::show_too_small() {
    if (message_shown_) {
        return;
    }
    message_shown_ = true;
    encoder_.invalidate();
    const std::u32string text = widen(name_) + U" needs a window of at least " +
                                number(page_columns_) + U" \u00D7 " + number(page_rows_) +
                                U" characters; this one is " + number(columns_) + U" \u00D7 " +
                                number(rows_) + U". Please make the window larger.";
    // At least 1, as the wrapping needs, even if the terminal reports no columns.
    const std::vector<std::u32string> lines = wrap_words(text, std::max(columns_, 1));
    out_ += terminal_.reset;
    out_ += terminal_.clear;
    out_ += terminal_.cursor_hidden;
    const int count = static_cast<int>(lines.size());
    // Three lines on 24 rows start at row 10. With more lines than rows they start at the top and
    // the last ones are left out.
    const int first = rows_ > count ? (rows_ - count) / 2 : 0;
    for (int i = 0; i < count && first + i < rows_; ++i) {
        const int width = static_cast<int>(lines[i].size());
        // Addressed within the largest page's rows and columns, whatever the terminal's size.
        const int row = std::min(first + i, max_shown_rows - 1);
        const int col =
            std::min(columns_ > width ? (columns_ - width) / 2 : 0, pc::max_columns - 1);
        out_ += terminal_.move_to[row][col];
        for (char32_t ch : lines[i]) {
            pc::append_utf8(out_, ch);
        }
    }
}

} // namespace b800::term
