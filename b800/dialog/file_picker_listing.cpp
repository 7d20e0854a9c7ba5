#include "b800/dialog/file_picker_listing_internal.h"

#include <algorithm>
#include <cstring>

#include "b800/dialog/pick_list.h"
#include "b800/pc/heap.h"
#include "b800/util/strings.h"

namespace b800::detail {

namespace {

constexpr int drive_count = 26;
constexpr std::size_t text_length = dir_entry_size - 1;

// An entry block holds the entry text that the pick list shows and, behind its terminator,
// what the entry stands for.
constexpr std::size_t kind_at = dir_entry_size;
constexpr std::size_t attrib_at = kind_at + 1;
constexpr std::size_t drive_at = attrib_at + 1;
constexpr std::size_t name_at = drive_at + 1;

// The pointer array and the entry blocks, from the heap hook, released with the listing.
class listing {
  public:
    explicit listing(std::size_t capacity)
        : capacity_(capacity),
          entries_(static_cast<char**>(pc::heap_alloc((capacity + 1) * sizeof(char*)))) {
        if (entries_ != nullptr) {
            entries_[0] = nullptr;
        }
    }
    ~listing() {
        if (entries_ != nullptr) {
            for (std::size_t i = 0; i < count_; ++i) {
                pc::heap_free(entries_[i]);
            }
        }
        pc::heap_free(entries_);
    }
    listing(const listing&) = delete;
    listing& operator=(const listing&) = delete;

    bool obtained() const { return entries_ != nullptr; }

    // Adds an entry shown as `prefix` (if not 0) and `shown`, lower case, cut and padded to 19
    // characters, standing for `host_name`. An entry that finds no room, or no memory, is left
    // out.
    void add(entry_kind kind, char prefix, const char* shown, const char* host_name,
             std::uint8_t attrib, int drive) {
        if (count_ == capacity_) {
            return;
        }
        const std::size_t name_length = std::strlen(host_name);
        auto* block = static_cast<char*>(pc::heap_alloc(name_at + name_length + 1));
        if (block == nullptr) {
            return;
        }
        std::memset(block, ' ', text_length);
        block[text_length] = '\0';
        std::size_t at = 0;
        if (prefix != 0) {
            block[at++] = prefix;
        }
        std::memcpy(block + at, shown, std::min(std::strlen(shown), text_length - at));
        lows(block);
        block[kind_at] = static_cast<char>(kind);
        block[attrib_at] = static_cast<char>(attrib);
        block[drive_at] = static_cast<char>(drive);
        std::memcpy(block + name_at, host_name, name_length + 1);
        entries_[count_++] = block;
        entries_[count_] = nullptr;
    }

    void sort() {
        // Stable, so that entries shown alike keep the order the search found them in.
        std::stable_sort(entries_, entries_ + count_,
                         [](const char* a, const char* b) { return sort_dir(&a, &b) < 0; });
    }

    const char* const* entries() const { return entries_; }

    void describe(int index, dir_choice& choice) const {
        const char* block = entries_[index];
        choice.kind = static_cast<entry_kind>(block[kind_at]);
        choice.attrib = static_cast<std::uint8_t>(block[attrib_at]);
        choice.drive = block[drive_at];
        std::memcpy(choice.text.data(), block, dir_entry_size);
        const std::size_t n = std::min(std::strlen(block + name_at), host_name_size - 1);
        std::memcpy(choice.host_name.data(), block + name_at, n);
        choice.host_name[n] = '\0';
    }

  private:
    std::size_t capacity_;
    std::size_t count_ = 0;
    char** entries_;
};

} // namespace

bool choose_dir_entry(const char* filespec, dir_choice& choice) {
    std::size_t n = static_cast<std::size_t>(file_count(filespec));
    std::array<std::int16_t, drive_count> drive{};
    int n_disk = 0;
    for (int d = 0; d < drive_count; ++d) {
        drive[d] = static_cast<std::int16_t>(check_drv(d));
        n_disk += drive[d];
    }
    listing list(n + static_cast<std::size_t>(n_disk));
    if (!list.obtained()) {
        return false;
    }
    for (int d = 0; d < drive_count; ++d) {
        if (drive[d] == 1) {
            const char letter[] = {static_cast<char>('a' + d), '>', '\0'};
            list.add(entry_kind::drive, '<', letter, "", 0, d);
        }
    }
    // The directory may have grown since it was counted: the listing takes what fits.
    for_each_dir_entry(filespec, [&list](entry_kind kind, const dos_find& find) {
        const char* name = find.name.c_str();
        list.add(kind, kind == entry_kind::directory ? '\\' : 0, name, name, find.attrib, 0);
    });
    list.sort();
    const int chosen = list_selection(list.entries());
    if (chosen < 0) {
        return false;
    }
    list.describe(chosen, choice);
    return true;
}

} // namespace b800::detail
