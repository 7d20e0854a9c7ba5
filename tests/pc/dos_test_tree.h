#pragma once
// A temporary host tree behind a machine with drives A:, B:, C: on directories of their own
// and F: on a directory that does not exist (a drive without its disk).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/testing/temporary_folder.h"
#include "support/headless.h"

namespace b800::test {

namespace fs = std::filesystem;

inline constexpr int drive_a = 0, drive_b = 1, drive_c = 2, drive_f = 5;

class dos_tree : public ::testing::Test {
  protected:
    const b800::testing::temporary_folder folder{"b800-dos"};
    const fs::path base = folder.root();
    fs::path a, b, c, f;

    void SetUp() override {
        a = base / "a";
        b = base / "b";
        c = base / "c";
        f = base / "floppy";
        for (const auto& d : {a, b, c}) {
            fs::create_directory(d);
        }
        start_machine();
    }

    void TearDown() override {
        pc::start(); // closes what a test left open, before the folder goes
    }

    void start_machine() {
        pc::machine_config config;
        config.drives = {
            {'A', a.string()}, {'B', b.string()}, {'C', c.string()}, {'F', f.string()}};
        fresh_machine(config);
    }

    static void write_file(const fs::path& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    static std::string read_host_file(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names one whole search finds, in order.
    static std::vector<std::string> find_all(const char* pattern, std::uint8_t mask) {
        std::vector<std::string> names;
        dos_find find;
        for (int r = dos_find_first(pattern, mask, find); r == 0; r = dos_find_next(find)) {
            names.push_back(find.name);
        }
        return names;
    }

    static std::string cwd_of(int drive) {
        char text[256];
        return dos_get_cwd(drive, text, sizeof text) == 0 ? std::string(text) : "<fail>";
    }
};

} // namespace b800::test
