#pragma once
// The SAUCE form: the title, author and group a save writes into the page's SAUCE record, and
// the first lines of its comment block, edited in one form of fields. Enter takes the texts.
#include "painter/page_file.h"

namespace b800 {

// Comment lines the form shows; a record's lines past them are kept as they are.
inline constexpr int sauce_form_comment_lines = 4;

// Runs the form over what `format` holds and puts the texts back into it. True when a text
// changed.
bool edit_sauce(page_format& format);

} // namespace b800
