#include "b800/dialog/file_picker_listing_internal.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "b800/dialog/pick_list.h"
#include "b800/pc/heap.h"
#include "b800/util/strings.h"

namespace b800::detail {

namespace {

constexpr int drive_count = 26;
constexpr std::size_t text_length = dir_entry_size - 1;

// The entries, each a record of the text the pick list shows and what it stands for, and the
// array of their texts that the pick list reads; both from the heap hook, released with the
// listing.
static_assert(std::is_trivially_destructible_v<dir_choice>,
              "the listing never destroys its entries");

class listing {
  public:
    explicit listing(std::size_t capacity)
        : capacity_(capacity),
          entries_(static_cast<dir_choice*>(pc::heap_alloc(capacity * sizeof(dir_choice)))),
          texts_(static_cast<const char**>(pc::heap_alloc((capacity + 1) * sizeof(char*)))) {}
    ~listing() {
        pc::heap_free(texts_);
        pc::heap_free(entries_);
    }
    listing(const listing&) = delete;
    listing& operator=(const listing&) = delete;

    bool obtained() const { return entries_ != nullptr && texts_ != nullptr; }

    // Adds an entry shown as `prefix` (if not 0) and `shown`, lower case, cut and padded to 19
    // characters, standing for `host_name`. An entry that finds no room is left out.
    void add(entry_kind kind, char prefix, const char* shown, const char* host_name,
             std::uint8_t attrib, int drive) {
        const std::size_t name_length = std::strlen(host_name);
        if (count_ == capacity_ || name_length >= host_name_size) {
            return;
        }
        dir_choice& entry = *new (entries_ + count_++) dir_choice{};
        std::memset(entry.text.data(), ' ', text_length);
        std::size_t at = 0;
        if (prefix != 0) {
            entry.text[at++] = prefix;
        }
        std::memcpy(entry.text.data() + at, shown, std::min(std::strlen(shown), text_length - at));
        lows(entry.text.data());
        entry.kind = kind;
        entry.attrib = attrib;
        entry.drive = drive;
        std::memcpy(entry.host_name.data(), host_name, name_length + 1);
    }

    // Sorts the entries with sort_dir and lists their texts in that order, ended by a null
    // pointer, for the pick list.
    const char* const* sorted_texts() {
        // Stable, so that entries shown alike keep the order the search found them in.
        std::stable_sort(entries_, entries_ + count_, [](const dir_choice& a, const dir_choice& b) {
            const char* p = a.text.data();
            const char* q = b.text.data();
            return sort_dir(&p, &q) < 0;
        });
        for (std::size_t i = 0; i < count_; ++i) {
            texts_[i] = entries_[i].text.data();
        }
        texts_[count_] = nullptr;
        return texts_;
    }

    const dir_choice& entry(int index) const { return entries_[index]; }

  private:
    std::size_t capacity_;
    std::size_t count_ = 0;
    dir_choice* entries_;
    const char** texts_;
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
    const int chosen = list_selection(list.sorted_texts());
    if (chosen < 0) {
        return false;
    }
    choice = list.entry(chosen);
    return true;
}

} // namespace b800::detail
