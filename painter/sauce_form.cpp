#include "painter/sauce_form.h"

#include <array>
#include <string>

#include "b800/input/field.h"
#include "b800/input/scoped_fields.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"

namespace b800 {

namespace {

constexpr std::uint8_t form_text = 0x1F;    // bright white on blue, as the toolkit's forms
constexpr std::uint8_t form_editing = 0x70; // black on light grey: the field being edited
constexpr int form_column = 3;              // the 75 columns of the form, centred
constexpr int form_row = 8;
constexpr char title[] = " SAUCE ";

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// One field: its prompt, its first text (kept alive here until field_make copied it), its
// length and its info line.
struct sauce_field {
    const char* prompt;
    std::string first;
    int length;
    const char* info;
};

} // namespace

bool edit_sauce(page_format& format) {
    const scoped_restore<std::uint8_t> attribute(scr.current);
    const page_format before = format;
    std::array<sauce_field, 3 + sauce_form_comment_lines> fields{{
        {"Title  ", format.sauce.title, formats::sauce_title_length, "The piece's title"},
        {"Author ", format.sauce.author, formats::sauce_name_length, "Who drew it"},
        {"Group  ", format.sauce.group, formats::sauce_name_length, "The group it was drawn for"},
    }};
    for (int line = 0; line < sauce_form_comment_lines; ++line) {
        const auto n = static_cast<std::size_t>(line);
        fields[3 + n] = {"Comment",
                         n < format.sauce_comments.size()
                             ? without_trailing_blanks(format.sauce_comments[n])
                             : std::string(),
                         formats::sauce_comment_length, "A line of the comment block"};
    }
    std::array<field_structure, fields.size() + 1> form{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        form[i] = {fields[i].prompt,
                   fields[i].first.data(),
                   fields[i].info,
                   1,
                   static_cast<std::int16_t>(fields[i].length),
                   0,
                   static_cast<std::int16_t>(i + 1)};
    }
    const scoped_fields buffers(form.data());
    field_input(form.data(), form_column, form_row, form_text, form_editing, title);
    // A form left as it was changes nothing, not even blank comment lines at the end.
    bool typed_any = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        typed_any = typed_any || fields[i].first != form[i].string;
    }
    if (!typed_any) {
        return false;
    }
    format.sauce.title = form[0].string;
    format.sauce.author = form[1].string;
    format.sauce.group = form[2].string;
    // A line the form left as it was keeps its own bytes; blank lines at the end go.
    std::vector<std::string> comments = format.sauce_comments;
    comments.resize(std::max<std::size_t>(comments.size(), sauce_form_comment_lines));
    for (std::size_t n = 0; n < sauce_form_comment_lines; ++n) {
        const std::string typed = form[3 + n].string;
        if (typed != fields[3 + n].first) {
            comments[n] = typed;
        }
    }
    while (!comments.empty() && without_trailing_blanks(comments.back()).empty()) {
        comments.pop_back();
    }
    format.sauce_comments = std::move(comments);
    return format != before;
}

} // namespace b800
