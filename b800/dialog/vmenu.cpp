/*
 * Runs a flat menu array by listing pointers to its entries for v_menu_sub, with the normal and
 * inverse colours set for the menu and put back afterwards.
 */
#include "b800/dialog/vmenu.h"

#include "b800/pc/heap.h"
#include "b800/screen/screen.h"

namespace b800 {

vmenu_structure* vmasterp = nullptr;
bool (*vmenu_exit_keys)(std::uint16_t key) = nullptr;
std::uint16_t vmenu_exit_key = 0;

int dummyfun() {
    return 0;
}

int dummy() {
    return 1;
}

int v_menu(vmenu_structure* vmaster, int start_x, int start_y) {
    std::size_t count = 0;
    while (vmaster[count].main != nullptr && vmaster[count].main[0] != '\0') {
        ++count;
    }
    // Every entry, the ending one included, then a null slot.
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers to the entries
    auto block = pc::heap_bytes_alloc((count + 2) * sizeof(vmenu_structure*));
    if (!block) {
        return 0;
    }
    auto** list = reinterpret_cast<vmenu_structure**>(block.get());
    // The ending entry is listed too: it lacks a leading '-', which stops the level's scan.
    for (std::size_t i = 0; i <= count; ++i) {
        list[i] = &vmaster[i];
    }
    list[count + 1] = nullptr;

    // A level closes when it finds a key here after an activation, so one left from an earlier
    // menu must go.
    vmenu_exit_key = 0;
    const std::uint8_t saved_normal = scr.normal;
    const std::uint8_t saved_inverse = scr.inverse;
    scr.normal = 0x17;
    scr.inverse = 0x14;
    scr.bold_caps = 0;
    const int result = v_menu_sub(list, start_x, start_y);
    scr.normal = saved_normal;
    scr.inverse = saved_inverse;
    return result;
}

} // namespace b800
