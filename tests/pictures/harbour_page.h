#pragma once
// The page of text art the README's pictures show in the painter: a harbour at dusk in a
// double-line frame, beside boxes whose lines join, the sixteen colours and the shades.
#include "formats/picture.h"

namespace b800::test {

formats::picture harbour_page();

} // namespace b800::test
