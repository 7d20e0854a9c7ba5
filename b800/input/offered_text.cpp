/*
 * Holds one program-wide flag, off until other code sets it.
 */
#include "b800/input/line_editor.h"

namespace b800 {

bool typing_replaces_offered_text = false;

} // namespace b800
