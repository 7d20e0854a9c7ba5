#pragma once
// Colour pairs for the cells on the terminal. A terminal may offer fewer pairs than there are
// colour combinations (the Linux console has 63 for 64), so pairs are handed out as colour
// combinations come on screen and reused once no cell shows their combination any more.
#include <vector>

namespace b800::term {

class pair_pool {
  public:
    // Pairs 1 … capacity may be handed out (pair 0 is the terminal's default colours).
    explicit pair_pool(int capacity);

    struct grant {
        int pair;
        bool define; // the pair must be (re)defined with the colours before it is used
    };
    // A pair showing `fg` on `bg`, counted as used by one more cell. When every pair is in use
    // by other combinations, the grant is the pair in use with the same background (or pair 1)
    // and the cell shows that pair's foreground.
    grant acquire(int fg, int bg);
    // One cell no longer shows `pair`.
    void release(int pair);

  private:
    struct slot {
        int fg = 0;
        int bg = 0;
        int cells = 0;
        bool defined = false;
    };
    std::vector<slot> slots_; // slots_[i] is pair i + 1
};

} // namespace b800::term
