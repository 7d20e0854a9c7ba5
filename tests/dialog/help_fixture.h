#pragma once
// Help files written into a scratch directory, and a record of the screens a dialog showed
// while it waited for its scripted keys.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/testing/temporary_folder.h"
#include "support/headless.h"

namespace b800::test {

// The display as it was at one moment.
struct screen_shot {
    std::array<std::uint8_t, 4000> cells{};

    std::uint8_t ch(int col, int row) const { return cells[((row - 1) * 80 + col - 1) * 2]; }
    std::uint8_t attr(int col, int row) const { return cells[((row - 1) * 80 + col - 1) * 2 + 1]; }
    std::string text(int row, int col, int length) const {
        std::string s;
        for (int c = col; c < col + length; ++c) {
            s += static_cast<char>(ch(c, row));
        }
        return s;
    }
    bool operator==(const screen_shot&) const = default;
};

inline screen_shot capture() {
    screen_shot shot;
    std::copy_n(display_memory(), shot.cells.size(), shot.cells.begin());
    return shot;
}

// The example file of three pages.
inline constexpr std::string_view example_help = "#Main\\Files\\Keys\n"
                                                 ";This help explains Files and Keys.\n"
                                                 ";Use the arrow keys to choose a topic.\n"
                                                 "#Files\\Main\n"
                                                 ";Files are listed by name. Back to Main.\n"
                                                 "#Keys\\\n"
                                                 ";Enter follows a link, Esc leaves.\n";

// The help window of the 80 × 25 screen: interior columns 10-69, rows 5-19.
inline constexpr int help_left = 10;
inline constexpr int help_top = 5;
inline constexpr int help_width = 60;
inline constexpr int help_height = 15;

class help_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
        live_blocks_ = pc::heap_live_blocks();
    }

    // Writes `content` byte for byte and returns the file's host path.
    std::string write_file(std::string_view content, const char* name = "help.txt") const {
        return folder_.write(name, content).string();
    }

    // Feeds `keys` one at a time, each only when the dialog waits for a key, and records the
    // screen it shows at every wait. A wait after the last key ends the script with an error.
    void script(std::initializer_list<std::uint16_t> keys) { script(std::vector(keys)); }
    void script(std::vector<std::uint16_t> keys) {
        keys_ = std::move(keys);
        next_ = 0;
        shots_.clear();
        pc::current().key_wait = [this](const char* wait) {
            shots_.push_back(capture());
            if (next_ == keys_.size()) {
                throw std::runtime_error(std::string("script ended, waiting in ") + wait);
            }
            pc::push_key(keys_[next_++]);
        };
    }
    std::size_t keys_used() const { return next_; }
    const std::vector<screen_shot>& shots() const { return shots_; }

    // Blocks obtained since the test started and not yet released.
    std::int64_t leaked_blocks() const { return pc::heap_live_blocks() - live_blocks_; }

    const b800::testing::temporary_folder folder_{"b800-help"};
    const std::filesystem::path dir_ = folder_.root();

  private:
    std::vector<std::uint16_t> keys_;
    std::size_t next_ = 0;
    std::vector<screen_shot> shots_;
    std::int64_t live_blocks_ = 0;
};

} // namespace b800::test
