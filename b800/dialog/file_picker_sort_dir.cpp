#include <cstring>

#include "b800/dialog/file_picker.h"

namespace b800 {

namespace {

// Byte order, except for the first character: a digit weighs just more than "\", so that
// names beginning with a digit follow every directory entry. That puts them after the drive
// entries too, where byte order alone would put them before; no consistent order keeps both.
int first_weight(unsigned char c) {
    return c >= '0' && c <= '9' ? '\\' * 2 + 1 : c * 2;
}

} // namespace

int sort_dir(const void* a, const void* b) {
    const auto* p = *static_cast<const unsigned char* const*>(a);
    const auto* q = *static_cast<const unsigned char* const*>(b);
    const int difference = first_weight(p[0]) - first_weight(q[0]);
    if (difference != 0) {
        return difference < 0 ? -1 : 1;
    }
    return std::strcmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(q));
}

} // namespace b800
