// Bytes through a pipe into the key reader: what can never become a key is thrown away and the
// keys around it still come out.
#include "b800/term/key_reader_internal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace b800::term {
namespace {

class key_reader_test : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds), 0);
        keys = termkey_new_abstract("xterm", TERMKEY_FLAG_UTF8);
        ASSERT_NE(keys, nullptr);
        reader = std::make_unique<key_reader>(keys);
    }
    void TearDown() override {
        reader.reset();
        termkey_destroy(keys);
        close(fds[0]);
        close(fds[1]);
    }

    // Sends `bytes`, reads them as the session does, and lets the wait time run out once at the
    // end. Returns the characters of the keys read (Esc as 'E'), in order.
    std::string keys_from(const std::string& bytes) {
        std::string got;
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const std::size_t n = std::min<std::size_t>(bytes.size() - sent, 64);
            EXPECT_EQ(write(fds[1], bytes.data() + sent, n), static_cast<ssize_t>(n));
            sent += n;
            drain(got);
        }
        for (int i = 0; i < 2 && reader->wait_time() >= 0; ++i) {
            TermKeyKey key;
            if (reader->expire(key)) {
                got += name(key);
            }
            take(got);
        }
        EXPECT_EQ(reader->wait_time(), -1) << "still waiting after " << got;
        return got;
    }

    // Reads while the pipe holds bytes, as the session does while the terminal is readable.
    void drain(std::string& got) {
        pollfd ready{fds[0], POLLIN, 0};
        while (poll(&ready, 1, 0) == 1) {
            EXPECT_TRUE(reader->read(fds[0]));
            take(got);
        }
    }

    void take(std::string& got) {
        TermKeyKey key;
        while (reader->next(key)) {
            got += name(key);
        }
    }

    static std::string name(const TermKeyKey& key) {
        if (key.type == TERMKEY_TYPE_KEYSYM && key.code.sym == TERMKEY_SYM_ESCAPE) {
            return "E";
        }
        if (key.type == TERMKEY_TYPE_UNICODE && key.code.codepoint >= 0x80) {
            return "U"; // a character beyond ASCII
        }
        if (key.type == TERMKEY_TYPE_UNICODE) {
            return std::string((key.modifiers & TERMKEY_KEYMOD_ALT) != 0 ? "M-" : "") +
                   static_cast<char>(key.code.codepoint);
        }
        return "?";
    }

    int fds[2] = {-1, -1};
    TermKey* keys = nullptr;
    std::unique_ptr<key_reader> reader;
};

TEST_F(key_reader_test, unfinished_and_over_long_sequences_are_dropped_and_reading_goes_on) {
    struct input {
        std::string bytes;
        std::string keys;
    };
    const std::vector<input> inputs = {
        {"ab", "ab"},
        {"\x1b", "E"},    // a lone Esc, once the wait time has passed
        {"\x1bx", "M-x"}, // Alt-x
        {"\x1bP", "M-P"}, // Alt-P, though ESC P may begin a device control string
        {"a\x1b]0;title", "a"},
        {"a\x1bPq#0;2", "a"},
        {"a\x1b[" + std::string(300, '1'), "a"},
        {"a\x1b]" + std::string(1000, 'x'), "a"},
        {"a\x1b]0;t\x1b\\z", "a?z"}, // a finished string is a key of its own, not typed
        {"a\x1b[1(;5Dz", "az"},
        {"\x1b[?2026;2$y", "?"}, // a mode report, which the session asks for, goes on      // an
                                 // intermediate byte: no key (libtermkey crashed on it)
        {"a\x1b[" + std::string(100, '2') + "Az", "az"}, // longer than any key's sequence
        {"\x1b[1;5D\x1b[A", "??"},                       // Ctrl-Left and Up still come through
    };
    for (const input& in : inputs) {
        EXPECT_EQ(keys_from(in.bytes), in.keys) << testing::PrintToString(in.bytes.substr(0, 12));
        EXPECT_EQ(keys_from("ok"), "ok")
            << "after " << testing::PrintToString(in.bytes.substr(0, 12));
    }
}

TEST_F(key_reader_test, the_end_of_the_input_ends_reading) {
    close(fds[1]);
    fds[1] = -1;
    EXPECT_FALSE(reader->read(fds[0]));
}

} // namespace
} // namespace b800::term
