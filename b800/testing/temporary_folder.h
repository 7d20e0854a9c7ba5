#pragma once
// A folder of its own under the host's temporary directory for one test, removed with
// everything in it when the object goes: for the files a program under test reads and writes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace b800::testing {

class temporary_folder {
  public:
    // Makes <temporary directory>/<label>-XXXXXX, the Xs unique; throws std::runtime_error
    // when the host refuses.
    explicit temporary_folder(std::string_view label = "b800-testing");
    ~temporary_folder();
    temporary_folder(temporary_folder&& other) noexcept;
    temporary_folder& operator=(temporary_folder&& other) noexcept;
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The host path of `name` below the folder.
    std::string path(std::string_view name) const;

    // Writes a file below the folder, making its parent folders, and returns its host path.
    // Throws std::runtime_error when it cannot be written whole.
    std::filesystem::path write(std::string_view name, std::string_view content) const;
    std::filesystem::path write(std::string_view name, std::span<const std::uint8_t> bytes) const;
    // The bytes of a file below the folder; empty when there is none.
    std::vector<std::uint8_t> read(std::string_view name) const;
    // The names of the folder's entries, sorted.
    std::vector<std::string> entries() const;

  private:
    void remove();

    std::filesystem::path root_;
};

} // namespace b800::testing
