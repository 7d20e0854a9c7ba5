/*
 * Converts one text-mode picture from a file or standard input to a file or standard output, and
 * works out output names for batches. convert() settles the formats first, then carries the data
 * through memory: raw bytes, then a decoded picture, then the encoded bytes, which are written
 * last. The first failing step ends the run with false, so an output is touched only after reading
 * and encoding have succeeded. Messages collect in the caller's report list, which can also hold
 * remarks on a conversion that succeeded.
 */
#include "conv/convert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "conv/host_files.h"

namespace b800::conv {

namespace {
constexpr char standard_stream[] = "-";

// 80 x 25 cells of two bytes each, character and attribute.
constexpr std::size_t screen_image_size = 4000;

// Text on standard output is coloured only for a terminal, and not when NO_COLOR is set (to
// anything but nothing): 24-bit colour where the terminal says it has it, else 16 colours.
formats::text_colours standard_output_colours() {
    const char* no_color = std::getenv("NO_COLOR");
    if (!standard_output_is_terminal() || (no_color != nullptr && no_color[0] != '\0')) {
        return formats::text_colours::plain;
    }
    const char* colorterm = std::getenv("COLORTERM");
    const bool direct = colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 ||
                                                 std::strcmp(colorterm, "24bit") == 0);
    return direct ? formats::text_colours::direct : formats::text_colours::sixteen;
}

bool starts_with(const std::vector<std::uint8_t>& bytes, std::string_view magic) {
    // The size test has to come first: std::equal reads as many bytes as the magic has, which
    // would run past the end of a shorter input.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The format of bytes that came without a name: XBin, iCE Draw and TundraDraw by their first
// bytes, a SAUCE record says ANSI art or binary text, exactly 4000 bytes are a screen image.
std::optional<formats::format> format_of_content(const std::vector<std::uint8_t>& bytes) {
    // The iDF magic is written as two literals because a hex escape takes every hex digit that
    // follows: joined, \x041 would be the single character 0x41 instead of byte 4 and the digit 1.
    for (const auto& [magic, f] :
         {std::pair{std::string_view("XBIN\x1A"), formats::format::xb},
          std::pair{std::string_view("\x04"
                                     "1.4"),
                    formats::format::idf},
          std::pair{std::string_view("\x18TUNDRA24"), formats::format::tnd}}) {
        if (starts_with(bytes, magic)) {
            return f;
        }
    }
    // A record of any other kind decides nothing and falls through to the size test, which counts
    // all the bytes, the record's included.
    if (const auto record = formats::split_sauce(bytes).record) {
        if (record->data_type == formats::sauce_binary_text) {
            return formats::format::bin;
        }
        if (record->data_type == formats::sauce_character &&
            record->file_type == formats::sauce_ansi) {
            return formats::format::ans;
        }
    }
    if (bytes.size() == screen_image_size) {
        return formats::format::scn;
    }
    return std::nullopt;
}

std::string size_text(std::size_t bytes) {
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string display_name(const std::string& name) {
    return name == standard_stream ? "standard input" : name;
}

// A format given by option wins over the name, which is then not looked at. On failure f keeps its
// old value and the reason is added to reports.
bool format_for(const std::string& name, const std::optional<formats::format>& given,
                formats::format& f, std::vector<report>& reports) {
    if (given) {
        f = *given;
        return true;
    }
    const auto by_name = formats::format_of_name(name);
    if (!by_name) {
        reports.push_back({name, "unknown format: name it .scn, .ans, .bin, .xb, .txt, .png or "
                                 ".html (or read .adf, .idf, .pcb, .tnd)"});
        return false;
    }
    f = *by_name;
    return true;
}
} // namespace

bool convert(const options& opts, const std::string& in, const std::string& out,
             std::vector<report>& reports) {
    const bool from_stream = in == standard_stream;
    for (const std::string* name : {&in, &out}) {
        if (*name != standard_stream && is_folder(*name)) {
            reports.push_back({*name, "is a folder, not a file"});
            return false;
        }
    }
    // Only a starting value: for standard input without a given format it is replaced once the
    // bytes have been read, which is why the readability test below leaves that case out.
    formats::format from = formats::format::scn;
    if (!from_stream || opts.from) {
        if (!format_for(in, opts.from, from, reports)) {
            return false;
        }
    }
    const bool to_terminal = out == standard_stream;
    formats::format to = formats::format::txt;
    // The output's name alone decides its format here, and opts.to is not consulted; in a batch,
    // main has already turned it into the name's extension.
    if (!to_terminal && !format_for(out, std::nullopt, to, reports)) {
        return false;
    }
    if (!formats::info_of(to).writable) {
        reports.push_back(
            {out, std::string(formats::info_of(to).name) + " can be read, not written"});
        return false;
    }
    if ((!from_stream || opts.from) && !formats::info_of(from).readable) {
        reports.push_back({display_name(in), std::string(formats::info_of(from).name) +
                                                 " cannot be read, only written"});
        return false;
    }

    std::vector<std::uint8_t> bytes;
    if (const std::string error = read_whole_file(in, bytes); !error.empty()) {
        reports.push_back({display_name(in), error});
        return false;
    }
    if (from_stream && !opts.from) {
        const auto found = format_of_content(bytes);
        if (!found) {
            reports.push_back({display_name(in), "no SAUCE record and not 4000 bytes, so its "
                                                 "format is unknown: give --from FORMAT"});
            return false;
        }
        from = *found;
    }
    if (from == formats::format::scn && bytes.size() != screen_image_size) {
        reports.push_back({display_name(in), "not a screen image: it holds " +
                                                 size_text(bytes.size()) + ", not 4000"});
        return false;
    }
    formats::picture pic;
    const formats::read_result read = formats::read_picture(from, bytes, pic, opts.read);
    if (!read.ok) {
        reports.push_back(
            {display_name(in),
             "not readable as " + std::string(formats::info_of(from).name) + ": " + read.message});
        return false;
    }
    // A message on a successful read is passed on as a remark, and the conversion continues.
    if (!read.message.empty()) {
        reports.push_back({display_name(in), read.message});
    }
    if (opts.bright_backgrounds) {
        pic.bright_backgrounds = *opts.bright_backgrounds;
    }

    // Cropping comes before the size test below, so a 160 x 50 picture cut to 80 x 25 can still
    // become a screen image.
    if (opts.crop) {
        pic = formats::cropped(pic, opts.crop->left, opts.crop->top, opts.crop->columns,
                               opts.crop->rows);
    }
    if (to == formats::format::scn &&
        (pic.width != formats::page_columns || pic.height != formats::page_rows)) {
        reports.push_back({out, "the picture is " + formats::size_text(pic.width, pic.height) +
                                    " and a screen image holds 80 x 25: take part of it with "
                                    "--crop 80x25+X+Y"});
        return false;
    }

    // SAUCE fields not given as options stay as the input's record had them; giving one
    // asks for a record.
    formats::write_options write = opts.write;
    write.sauce = pic.sauce;
    bool asked = false;
    // The pairs are copied, but they hold pointers, so the assignment reaches the fields of
    // write.sauce. An option given as an empty string still counts as given: it clears the field
    // and asks for a record.
    for (auto [given, field] :
         {std::pair{&opts.title, &write.sauce.title}, std::pair{&opts.author, &write.sauce.author},
          std::pair{&opts.group, &write.sauce.group}}) {
        if (*given) {
            *field = **given;
            asked = true;
        }
    }
    // no_sauce is tested first and so wins even when a title, author or group was given.
    write.use_sauce = opts.no_sauce ? formats::sauce_use::never
                      : asked       ? formats::sauce_use::always
                                    : formats::sauce_use::as_needed;
    // An explicit choice of colours holds for any output; without one, text going to a file is
    // plain.
    write.colours = opts.colours.value_or(to_terminal ? standard_output_colours()
                                                      : formats::text_colours::plain);
    const formats::write_result written = formats::write_picture(to, pic, write);
    if (!written.ok) {
        reports.push_back({out, written.message});
        return false;
    }
    const std::string error =
        to_terminal ? write_standard_output(written.bytes) : replace_file(out, written.bytes);
    if (!error.empty()) {
        reports.push_back({to_terminal ? "standard output" : out, error});
        return false;
    }
    if (!written.message.empty()) {
        reports.push_back({out, written.message});
    }
    return true;
}

// Puts the input's base name, with its last extension exchanged, into dir, or beside the input
// when dir is empty. With extension .png, art/old.pic.ans and dir out give out/old.pic.png. No dot
// is added here, so the extension has to bring its own.
std::string batch_output(const std::string& in, formats::format to, const std::string& dir) {
    const auto slash = in.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : in.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? in : in.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    // A leading dot belongs to the name: .ans keeps it and becomes .ans.png rather than just .png.
    // Searching only the base keeps a dot in a folder's name from cutting the path.
    if (dot != std::string::npos && dot > 0) {
        base.erase(dot);
    }
    const std::string into = dir.empty() ? folder : (dir.back() == '/' ? dir : dir + "/");
    return into + base + formats::info_of(to).extension;
}

} // namespace b800::conv
