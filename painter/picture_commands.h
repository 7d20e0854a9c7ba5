#pragma once
// The painter's picture commands: Import (Shift-F2) brings ANSI art, binary text or UTF-8 text
// onto the page, Export (Shift-F3) writes the page as any of the picture formats. Failures
// are told in a message box, and the page stays as it was.
#include <cstdint>

#include "painter/file_commands.h"

namespace b800 {

// Picks the kind of file from a list, then the file through the picker with that kind's
// pattern, and reads it by its extension (by the kind picked when the extension names none).
// Like a load it resets the colours (`fc` 7, `bc` 0, scr.current 07h); bit 7 then blinks or
// gives bright backgrounds as the picture says. The page then has no
// screen-image name of its own (F3 asks for one, offering the picture's name with ".scn"), and
// a picture from .ans or .bin keeps its name for a later Export.
void import_picture(page_files& files, painter_page& page, std::uint8_t& fc, std::uint8_t& bc);

// Offers the page's picture name first, when it has one. Otherwise the format is picked from
// a list and the name typed (the page's name with the format's extension to start with); a
// typed extension of another format chooses that format, a name without one is given the
// picked format's. An existing file is replaced only after asking, and only once the new file
// is complete, and a file that would hold less than the page asks first, as a save does. Bit 7
// of the attributes means what the bright-background switch (Alt-B) makes it mean on the
// screen.
void export_picture(page_files& files, const painter_page& page);

} // namespace b800
