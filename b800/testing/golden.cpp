/*
 * Compares a screen with its stored golden image and, on a mismatch, builds a readable report and
 * leaves the actual screen beside the expected file. Update mode is decided first: it rewrites the
 * stored file and returns before any comparison. Otherwise a missing file, an unreadable image,
 * another size and differing rows each add their own text to one report, then share the code that
 * writes the actual files. A match returns early and removes such files.
 */
#include "b800/testing/golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <variant>
#include <vector>

#include "b800/testing/attributes.h"
#include "b800/testing/detail/golden_image.h"

namespace b800::testing {

namespace {
// Attribute differences listed per row before the rest are only counted.
constexpr int listed_attributes = 6;

// Yields nothing when the file cannot be opened; an empty file gives an empty vector instead,
// which the image reader then rejects by its size.
std::optional<std::vector<std::uint8_t>> read_image(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// A directory that could not be made is not reported here: it shows up as a failed open, and the
// stream's state after the flush covers open, write and flush errors together.
bool write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

std::string size_text(const screen& s) {
    return std::to_string(s.columns()) + " × " + std::to_string(s.rows());
}

std::string hex_byte(std::uint8_t b) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// Both screens must have the same size, since the columns of `actual` also index `expected`;
// compare_golden checks that before it calls this.
void report_row(std::ostringstream& out, const screen& expected, const screen& actual, int row) {
    std::string marks;
    std::vector<int> attribute_cols;
    for (int col = 1; col <= actual.columns(); ++col) {
        const bool ch = expected.ch(col, row) != actual.ch(col, row);
        const bool attr = expected.attr(col, row) != actual.attr(col, row);
        // Both differences are tested first, or '#' could never appear: against an expected 41h
        // 1Eh, a found 42h 1Eh gives '^', 41h 1Fh gives '~' and 42h 1Fh gives '#'.
        marks += ch && attr ? '#' : ch ? '^' : attr ? '~' : ' ';
        if (attr) {
            attribute_cols.push_back(col);
        }
    }
    char label[16];
    std::snprintf(label, sizeof label, "row %2d ", row);
    out << label << '|' << expected.utf8(row) << "|  |" << actual.utf8(row) << "|\n";
    // The indent is measured from the formatted label, so the marks stay aligned when a row number
    // of three digits makes it longer.
    out << std::string(std::strlen(label), ' ') << '|' << marks << "|  |" << marks << "|\n";
    int listed = 0;
    for (int col : attribute_cols) {
        // Compared before it grows: with nine differing attributes six are listed, and the seventh
        // pass prints "… and 3 more" and stops. Exactly six get no such line.
        if (listed++ == listed_attributes) {
            out << "        … and " << attribute_cols.size() - listed_attributes
                << " more attributes differ in this row\n";
            break;
        }
        out << "        column " << col << ": attribute " << hex_byte(expected.attr(col, row))
            << "h " << attribute_name(expected.attr(col, row)) << " expected, "
            << hex_byte(actual.attr(col, row)) << "h " << attribute_name(actual.attr(col, row))
            << " found\n";
    }
}
} // namespace

bool updating_golden() {
    const char* value = std::getenv("B800_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::filesystem::path actual_path_for(const std::filesystem::path& expected) {
    std::filesystem::path actual = expected;
    // stem() drops the last extension only, so main.menu.xb becomes main.menu.actual.xb in the
    // same directory.
    actual.replace_filename(expected.stem().string() + ".actual" + expected.extension().string());
    return actual;
}
std::filesystem::path actual_picture_path_for(const std::filesystem::path& expected) {
    std::filesystem::path actual = expected;
    actual.replace_filename(expected.stem().string() + ".actual.png");
    return actual;
}

golden_result compare_golden(const screen& actual, const std::filesystem::path& expected,
                             const picture_writer& write_picture) {
    golden_result result;
    const std::filesystem::path actual_file = actual_path_for(expected);
    const std::filesystem::path picture_file = actual_picture_path_for(expected);
    // The error code keeps a failed removal from throwing, so leftovers that cannot be deleted do
    // not spoil a comparison that passed.
    const auto remove_stale = [&] {
        std::error_code ignored;
        std::filesystem::remove(actual_file, ignored);
        std::filesystem::remove(picture_file, ignored);
    };
    // This comes before the stored file is read, so a missing, malformed or wrongly sized golden
    // screen can be replaced too.
    if (updating_golden()) {
        if (!write_bytes(expected, detail::golden_image_of(actual))) {
            result.report = "cannot write the golden screen " + expected.string();
            return result;
        }
        remove_stale();
        result.matched = true;
        result.updated = true;
        return result;
    }

    std::ostringstream out;
    const auto stored = read_image(expected);
    if (!stored) {
        out << "no golden screen at " << expected.string() << " (B800_UPDATE_GOLDEN=1 writes it)\n";
    } else if (auto read = detail::screen_of_golden_image(*stored);
               const auto* problem = std::get_if<std::string>(&read)) {
        out << "the golden screen " << expected.string() << " " << *problem << "\n";
    } else if (const screen& want = std::get<screen>(read);
               want.columns() != actual.columns() || want.rows() != actual.rows()) {
        out << "the golden screen " << expected.string() << " holds " << size_text(want)
            << " cells; this screen has " << size_text(actual) << "\n";
    } else {
        // `want` is still in scope from the condition above. By now the file has been read,
        // decoded and found to have this screen's size, so one offset finds the same cell in both
        // buffers.
        const std::size_t row_bytes = static_cast<std::size_t>(actual.columns()) * 2;
        int differing = 0;
        // Rows are collected apart because the headline, which needs their final count, goes in
        // front of them.
        std::ostringstream rows;
        for (int row = 1; row <= actual.rows(); ++row) {
            // Rows count from 1 and a cell takes two bytes: with 80 columns a row spans 160 bytes,
            // and row 3 starts at byte 320.
            const auto row_start =
                static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row - 1) * row_bytes);
            if (!std::equal(want.cells().begin() + row_start,
                            want.cells().begin() + row_start +
                                static_cast<std::ptrdiff_t>(row_bytes),
                            actual.cells().begin() + row_start)) {
                ++differing;
                report_row(rows, want, actual, row);
            }
        }
        if (differing == 0) {
            remove_stale();
            result.matched = true;
            return result;
        }
        out << "the screen differs from " << expected.string() << " in " << differing
            << (differing == 1 ? " row" : " rows") << " (expected left, actual right)\n"
            << rows.str();
    }
    // Every kind of mismatch arrives here, a missing golden screen included. `matched` keeps its
    // default of false, so whether these writes succeed changes only the report and the paths in
    // the result.
    if (write_bytes(actual_file, detail::golden_image_of(actual))) {
        result.actual = actual_file;
        out << "actual screen written to " << actual_file.string() << "\n";
    } else {
        out << "cannot write the actual screen to " << actual_file.string() << "\n";
    }
    if (write_picture) {
        const std::vector<std::uint8_t> png = write_picture(actual);
        if (!png.empty() && write_bytes(picture_file, png)) {
            result.picture = picture_file;
            out << "and as a picture to " << picture_file.string() << "\n";
        }
    }
    result.report = out.str();
    return result;
}

} // namespace b800::testing
