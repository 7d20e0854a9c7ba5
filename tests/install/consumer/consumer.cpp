// Uses the installed toolkit through its umbrella header alone, headless: starts a machine,
// opens a framed window and prints in it, then reads the cells back from the text memory.
#include <b800/b800.h>

#include <cstdio>
#include <cstring>

int main() {
    using namespace b800;
    pc::start();
    init_qwrite();
    win_make(11, 6, 20, 3, single_frame, nullptr, 0x1F, 0x1E);
    print(1, 1, "consumer");
    const std::uint8_t* cells = MK_FP(0xB800, 0);
    char text[9] = {};
    for (int i = 0; i < 8; ++i) {
        text[i] = static_cast<char>(cells[((6 - 1) * 80 + 11 - 1 + i) * 2]);
    }
    const bool ok =
        std::strcmp(text, "consumer") == 0 && cells[((5 - 1) * 80 + 10 - 1) * 2] == 0xDA;
    std::puts(ok ? "b800 consumer ok" : "b800 consumer failed");
    return ok ? 0 : 1;
}
