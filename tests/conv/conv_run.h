#pragma once
// b800conv run as a user runs it: files in a scratch folder of the test's own, the exit status,
// standard output and standard error.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace b800::test {

namespace fs = std::filesystem;

struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

class B800conv : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps apart the same test run from two build trees at once.
        dir_ = fs::path(::testing::TempDir()) /
               ("b800conv_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("page.scn", sample_page());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A page with text in several colours, a blinking cell and a full last row.
    static std::string sample_page() {
        std::string page;
        for (int cell = 0; cell < 2000; ++cell) {
            page += cell < 5 ? "Hello"[cell] : cell >= 1920 ? '\xC4' : ' ';
            page += static_cast<char>(cell < 5 ? 0x1E : 0x07);
        }
        page[2 * 100] = '\xDB';
        page[2 * 100 + 1] = '\x9C';
        return page;
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs b800conv with `args` in the scratch folder, standard input from `input`.
    // `shell` comes first, in the same shell (limits, traps).
    run_result run(const std::string& args, const std::string& input = "",
                   const std::string& shell = "") const {
        write(".stdin", input);
        const std::string command = "cd '" + dir_.string() + "' && " + shell +
                                    " env -u COLORTERM '" + std::string(B800_BINARY_DIR) +
                                    "/b800conv' " + args + " < .stdin > .stdout 2> .stderr";
        const int raw = std::system(command.c_str());
        run_result result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read(".stdout");
        result.err = read(".stderr");
        for (const char* name : {".stdin", ".stdout", ".stderr"}) {
            fs::remove(path(name));
        }
        return result;
    }

    // The names in the scratch folder.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    static int lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path dir_;
};

} // namespace b800::test
