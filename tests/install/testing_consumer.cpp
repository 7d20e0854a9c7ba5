// Uses the installed testing library without a test framework, built from pkg-config's flags:
// a run stops at a key wait, goes on with a named key, and the screen is read back.
#include <cstdio>

#include "b800/input/keyboard.h"
#include "b800/screen/screen.h"
#include "b800/testing/testing.h"

int main() {
    namespace bt = b800::testing;
    bt::machine m;
    char ch = 0;
    char ext = 0;
    auto program = [&] {
        b800::print(1, 1, "Press F3");
        b800::get_key(&ch, &ext);
    };
    const bool waited =
        m.run(program) == bt::run_state::waiting && m.screen().text(1, 1, 8) == "Press F3";
    m.press("F3");
    const bool ok = waited && m.resume() == bt::run_state::returned && ext == 0x3D;
    std::puts(ok ? "b800-testing consumer ok" : "b800-testing consumer failed");
    return ok ? 0 : 1;
}
