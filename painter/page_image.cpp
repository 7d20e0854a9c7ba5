/*
 * Copies the whole colour text page to and from a byte array and compares two such copies.
 */
#include "painter/page_image.h"

#include <algorithm>

#include "b800/pc/far.h"
#include "b800/pc/ports.h"

namespace b800 {

namespace {
far_ptr colour_page() {
    return MK_FP(pc::colour_segment, 0);
}
} // namespace

page_image read_page() {
    page_image page;
    far_copy(page.data(), colour_page(), page.size());
    return page;
}

void write_page(const page_image& page) {
    far_copy(colour_page(), page.data(), page.size());
}

// The indicator's two bytes, character and attribute, start at 24 * 160 = 3840, so bytes 0 to 3839
// and 3842 to 3999 are compared.
bool same_painting(const page_image& a, const page_image& b) {
    const auto indicator = static_cast<std::ptrdiff_t>(indicator_offset);
    return std::equal(a.begin(), a.begin() + indicator, b.begin()) &&
           std::equal(a.begin() + indicator + 2, a.end(), b.begin() + indicator + 2);
}

} // namespace b800
