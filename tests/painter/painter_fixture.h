#pragma once
// Helpers for the painter's tests: a scratch directory on the host, the colour text page as
// bytes, and key waits that record what the screen showed while the program waited.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "b800/pc/far.h"
#include "b800/testing/temporary_folder.h"
#include "support/headless.h"
#include "support/key_script.h"

namespace b800::test {

using page_bytes = std::array<std::uint8_t, 4000>;

inline std::uint8_t* colour_page() {
    return MK_FP(0xB800, 0);
}

inline page_bytes read_colour_page() {
    page_bytes p;
    std::copy_n(colour_page(), p.size(), p.begin());
    return p;
}

inline void write_colour_page(const page_bytes& p) {
    std::copy(p.begin(), p.end(), colour_page());
}

// Every cell different from its neighbours: character and attribute run through all values.
inline page_bytes pattern_page(unsigned seed = 0) {
    page_bytes p;
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = static_cast<std::uint8_t>(i * 7 + i / 256 + seed);
    }
    return p;
}

// One cell of a page, absolute 1-based column and row.
inline std::uint8_t char_of(const page_bytes& p, int col, int row) {
    return p[((row - 1) * 80 + col - 1) * 2];
}
inline std::uint8_t attr_of(const page_bytes& p, int col, int row) {
    return p[((row - 1) * 80 + col - 1) * 2 + 1];
}
inline std::string text_of(const page_bytes& p, int row, int col = 1, int length = -1) {
    if (length < 0) {
        length = 81 - col;
    }
    std::string s;
    for (int c = col; c < col + length; ++c) {
        s += static_cast<char>(char_of(p, c, row));
    }
    return s;
}

// A host folder of its own for one test, removed with everything in it. It is named after the
// test, so that its paths are as long as a user's often are.
class scratch_dir : public b800::testing::temporary_folder {
  public:
    scratch_dir() : temporary_folder(label()) {}

  private:
    static std::string label() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("b800_painter_") + info->test_suite_name() + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
};

inline std::vector<std::uint8_t> bytes_of(const page_bytes& p) {
    return {p.begin(), p.end()};
}

// What the screen showed at one wait for a key.
struct wait_record {
    std::string wait; // the wait's name: "getch" or the BIOS keyboard service
    page_bytes page;
    cursor_state cursor;
};

// Answers each wait for a key with the next key of `answers`, recording the screen first. A
// wait beyond the answers throws, so a test never hangs.
class key_waits {
  public:
    explicit key_waits(std::initializer_list<std::uint16_t> answers)
        : script_(answers, [this](const char* wait) {
              records_.push_back({wait, read_colour_page(), hardware_cursor()});
          }) {}
    ~key_waits() {
        pc::current().key_wait = [](const char* wait) {
            throw std::runtime_error(std::string("no key queued while waiting in ") + wait);
        };
    }
    key_waits(const key_waits&) = delete;
    key_waits& operator=(const key_waits&) = delete;

    const std::vector<wait_record>& records() const { return records_; }

  private:
    std::vector<wait_record> records_;
    key_script script_;
};

} // namespace b800::test
