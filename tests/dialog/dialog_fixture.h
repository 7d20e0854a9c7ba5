#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/screen/screen.h"
#include "support/active_region.h"
#include "support/headless.h"

namespace b800::test {

// Keys fed one at a time: before each key is taken, `look` sees the screen as the dialog left
// it while waiting. Running out of keys throws, as the headless machine does.
inline void feed_keys(std::vector<std::uint16_t> keys, std::function<void()> look) {
    auto remaining = std::make_shared<std::vector<std::uint16_t>>(std::move(keys));
    auto next = std::make_shared<std::size_t>(0);
    pc::current().key_wait = [remaining, next, look](const char* wait) {
        if (*next == remaining->size()) {
            throw std::runtime_error(std::string("no key left for ") + wait);
        }
        look();
        pc::push_key((*remaining)[(*next)++]);
    };
}

inline std::uint16_t key(char c) {
    return pc::key_for_char(static_cast<std::uint8_t>(c));
}

namespace fs = std::filesystem;

// A host directory of its own for one test, removed with everything in it afterwards.
class scratch_dir {
  public:
    scratch_dir() {
        std::string templ = (fs::temp_directory_path() / "b800-dialog-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory");
        }
        path_ = templ;
    }
    ~scratch_dir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;

    const fs::path& path() const { return path_; }

    // Writes a file below the directory, making its parent directories.
    fs::path write(const std::string& name, const std::string& content) const {
        const fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    fs::path path_;
};

// A fresh colour machine with the screen started.
class dialog_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
    }
};

} // namespace b800::test
