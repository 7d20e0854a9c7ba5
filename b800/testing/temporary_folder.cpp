/*
 * Owns one directory on disk for as long as the object lives. The constructor creates it, the file
 * methods resolve their names against root_, and remove() deletes the tree from the destructor or
 * before a move assignment. An empty root_ marks an object that owns nothing, which is how a
 * moved-from one skips deletion.
 */
#include "b800/testing/temporary_folder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace b800::testing {

temporary_folder::temporary_folder(std::string_view label) {
    std::string templ =
        (std::filesystem::temp_directory_path() / (std::string(label) + "-XXXXXX")).string();
    // mkdtemp replaces the Xs inside templ itself, so the buffer must be writable and holds the
    // final name only after success.
    if (::mkdtemp(templ.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + templ);
    }
    root_ = templ;
}

temporary_folder::~temporary_folder() {
    remove();
}

temporary_folder::temporary_folder(temporary_folder&& other) noexcept
    : root_(std::exchange(other.root_, {})) {}

temporary_folder& temporary_folder::operator=(temporary_folder&& other) noexcept {
    if (this != &other) {
        remove();
        root_ = std::exchange(other.root_, {});
    }
    return *this;
}

void temporary_folder::remove() {
    if (!root_.empty()) {
        std::error_code ignored;
        // The error_code overload reports a failed deletion without throwing filesystem_error,
        // which would end the program from the destructor or the noexcept move.
        std::filesystem::remove_all(root_, ignored);
    }
}

std::string temporary_folder::path(std::string_view name) const {
    return (root_ / name).string();
}

std::filesystem::path temporary_folder::write(std::string_view name,
                                              std::string_view content) const {
    std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing first brings out errors still hidden by buffering; a failed open is caught here
    // too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::filesystem::path temporary_folder::write(std::string_view name,
                                              std::span<const std::uint8_t> bytes) const {
    return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> temporary_folder::read(std::string_view name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> temporary_folder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace b800::testing
