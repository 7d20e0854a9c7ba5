#pragma once
// Seeded random choices for the fuzz tests of the file readers, so that a failing iteration can
// be replayed.
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace b800::test {

class fuzz_rng {
  public:
    explicit fuzz_rng(unsigned s) : engine_(s) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // One element of a non-empty vector.
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

    // Cuts `file` short `percent` times in a hundred, as a file written only in part.
    void maybe_cut_short(std::string& file, int percent) {
        if (chance(percent) && !file.empty()) {
            file.resize(static_cast<std::size_t>(below(static_cast<int>(file.size()))));
        }
    }

  private:
    std::mt19937 engine_;
};

// How often the bytes that matter to a file format come, how often one of the first `letters`
// lower-case letters comes instead, and otherwise any byte.
struct byte_mix {
    std::string_view structure;
    int structure_percent;
    int letters;
    int letter_percent;
};

inline char random_byte(fuzz_rng& rng, const byte_mix& mix) {
    if (rng.chance(mix.structure_percent)) {
        return mix
            .structure[static_cast<std::size_t>(rng.below(static_cast<int>(mix.structure.size())))];
    }
    if (rng.chance(mix.letter_percent)) {
        return static_cast<char>('a' + rng.below(mix.letters));
    }
    return static_cast<char>(rng.below(256));
}

} // namespace b800::test
