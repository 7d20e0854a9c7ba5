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
#include "support/key_script.h"

namespace b800::test {

// The display as it was at one moment.
using screen_shot = b800::testing::screen;

inline screen_shot capture() {
    return shown();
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
    void script(std::vector<std::uint16_t> keys) { script_ = key_script(std::move(keys)); }
    std::size_t keys_used() const { return script_.keys_used(); }
    const std::vector<screen_shot>& shots() const { return script_.screens(); }

    // Blocks obtained since the test started and not yet released.
    std::int64_t leaked_blocks() const { return pc::heap_live_blocks() - live_blocks_; }

    const b800::testing::temporary_folder folder_{"b800-help"};
    const std::filesystem::path dir_ = folder_.root();

  private:
    key_script script_;
    std::int64_t live_blocks_ = 0;
};

} // namespace b800::test
