/*
 * Decodes one multi-byte UTF-8 character as a small state machine: begin() takes the lead byte's
 * payload bits, the number of bytes due and the range allowed for the second byte, and add() folds
 * in six bits at a time until that number reaches zero.
 */
#include "b800/term/utf8_decoder_internal.h"

namespace b800::term {

bool utf8_decoder::begin(std::uint8_t lead) {
    low_ = 0x80;
    high_ = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        remaining_ = 1;
        value_ = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        remaining_ = 2;
        value_ = lead & 0x0F;
        // E0h needs A0h … BFh after it (no overlong form), EDh 80h … 9Fh (no surrogate).
        if (lead == 0xE0) {
            low_ = 0xA0;
        } else if (lead == 0xED) {
            high_ = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        remaining_ = 3;
        value_ = lead & 0x07;
        if (lead == 0xF0) {
            low_ = 0x90;
        } else if (lead == 0xF4) {
            high_ = 0x8F; // nothing past U+10FFFF
        }
    } else {
        remaining_ = 0;
        return false;
    }
    return true;
}

utf8_decoder::step utf8_decoder::add(std::uint8_t byte) {
    if (byte < low_ || byte > high_) {
        remaining_ = 0;
        return step::broken;
    }
    // Only the second byte can have a narrowed range, so later ones get the full one back: E2h 82h
    // ACh builds 2h, 82h, 20ACh.
    low_ = 0x80;
    high_ = 0xBF;
    value_ = (value_ << 6) | (byte & 0x3F);
    return --remaining_ == 0 ? step::done : step::more;
}

} // namespace b800::term
