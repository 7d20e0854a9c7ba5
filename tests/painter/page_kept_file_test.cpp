// A page keeps what its file held besides the cells: the whole SAUCE record with its comment
// block, written back by F3 with only the fields its content decides changed, and an XBin
// picture's own colours and font; the SAUCE form (Alt-T) edits the record's texts and Alt-N
// leaves it off files that need none. The files are built here byte by byte from the formats'
// published layouts.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/display_page.h"
#include "b800/pc/heap.h"
#include "b800/pc/keymap.h"
#include "editor_script.h"
#include "formats/format.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter; // YES is highlighted first
const std::uint16_t key_n = pc::key_for_char('n');

using bytes = std::vector<std::uint8_t>;

void put_text(bytes& out, const std::string& text, std::size_t length, char pad) {
    std::string field = text.substr(0, length);
    field.resize(length, pad);
    out.insert(out.end(), field.begin(), field.end());
}

void put_16(bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_32(bytes& out, unsigned v) {
    put_16(out, v & 0xFFFF);
    put_16(out, v >> 16);
}

// The SAUCE fields this file's tests set.
struct sauce_fields {
    std::string title, author, group, date;
    unsigned file_size;
    std::uint8_t data_type, file_type;
    unsigned tinfo1, tinfo2;
    std::vector<std::string> comments;
    std::uint8_t flags;
    std::string font;
};

// The end-of-file byte, the comment block ("COMNT" and 64 characters a line) and the 128-byte
// record: "SAUCE00", text padded with blanks, numbers little-endian, the font name with NULs.
bytes sauce_tail(const sauce_fields& f) {
    bytes out{0x1A};
    if (!f.comments.empty()) {
        put_text(out, "COMNT", 5, ' ');
        for (const std::string& line : f.comments) {
            put_text(out, line, 64, ' ');
        }
    }
    put_text(out, "SAUCE00", 7, ' ');
    put_text(out, f.title, 35, ' ');
    put_text(out, f.author, 20, ' ');
    put_text(out, f.group, 20, ' ');
    put_text(out, f.date, 8, ' ');
    put_32(out, f.file_size);
    out.push_back(f.data_type);
    out.push_back(f.file_type);
    put_16(out, f.tinfo1);
    put_16(out, f.tinfo2);
    put_16(out, 0);
    put_16(out, 0);
    out.push_back(static_cast<std::uint8_t>(f.comments.size()));
    out.push_back(f.flags);
    put_text(out, f.font, 22, '\0');
    return out;
}

// ANSI art of 80 × 25 whose corners hold letters in colours of their own, without a record.
bytes ansi_content() {
    formats::picture pic = formats::make_picture(80, 25);
    pic.at(0, 0) = {'a', 0x1E};
    pic.at(79, 0) = {'b', 0x2F};
    pic.at(0, 24) = {'c', 0x4A};
    pic.at(79, 24) = {'d', 0x5B};
    formats::write_options options;
    options.use_sauce = formats::sauce_use::never;
    return formats::write_picture(formats::format::ans, pic, options).bytes;
}

// Letter spacing 8 pixels (bits 1-2: 01) and a square aspect ratio (bits 3-4: 10).
constexpr std::uint8_t spacing_and_ratio = 0x12;

sauce_fields art_pack_record(std::size_t content_size) {
    return {"Harbour at dusk",
            "ann",
            "gulls",
            "19960704",
            static_cast<unsigned>(content_size),
            1,
            1,
            80,
            25,
            {"Drawn for the summer pack.", "Greets to all the gulls."},
            spacing_and_ratio,
            "IBM VGA50"};
}

bytes joined(bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using page_kept_file = named_page_test;

TEST_F(page_kept_file, ansi_art_with_comments_and_flags_comes_back_byte_for_byte_by_f3) {
    const bytes content = ansi_content();
    const bytes original = joined(content, sauce_tail(art_pack_record(content.size())));
    dir.write("HARBOUR.ANS", original);
    edit_file("HARBOUR.ANS", editor_script{}.keys({keys::f3, yes, keys::esc, key_n}));
    EXPECT_EQ(dir.read("HARBOUR.ANS"), original);
}

TEST_F(page_kept_file, a_painted_page_changes_only_what_its_content_decides) {
    const bytes content = ansi_content();
    dir.write("HARBOUR.ANS", joined(content, sauce_tail(art_pack_record(content.size()))));
    // Ctrl-End and a Q in the far corner's place, then F3.
    edit_file(
        "HARBOUR.ANS",
        editor_script{}.keys({keys::ctrl_end}).text("Q").keys({keys::f3, yes, keys::esc, key_n}));
    const bytes saved = dir.read("HARBOUR.ANS");
    const formats::sauce_split split = formats::split_sauce(saved);
    ASSERT_TRUE(split.record);
    // The record as read, with the size of the new content.
    sauce_fields expected = art_pack_record(split.content.size() - 1);
    EXPECT_NE(split.content.size() - 1, content.size());
    const bytes tail(saved.end() - static_cast<std::ptrdiff_t>(sauce_tail(expected).size()),
                     saved.end());
    EXPECT_EQ(tail, sauce_tail(expected));
    formats::picture pic;
    ASSERT_TRUE(formats::read_picture(formats::format::ans, saved, pic).ok);
    EXPECT_EQ(pic.at(79, 24), (pc::cell{'Q', 0x07}));
}

// An XBin file of `width` × `height` cells, uncompressed, in blink mode, with its own palette
// and 8-line font: "XBIN", 1Ah, width, height, font height, flags (palette 01h, font 02h), then
// 48 bytes of palette, the glyphs and the cells.
struct xbin_file {
    int width = 40;
    int height = 3;
    bytes palette;
    bytes glyphs;
    bytes cells;

    xbin_file() {
        for (int i = 0; i < 48; ++i) {
            palette.push_back(static_cast<std::uint8_t>((i * 7 + 3) % 64));
        }
        for (int i = 0; i < 256 * 8; ++i) {
            glyphs.push_back(static_cast<std::uint8_t>(i * 37 + i / 8));
        }
        for (int i = 0; i < width * height; ++i) {
            cells.push_back(static_cast<std::uint8_t>('A' + i % 26));
            cells.push_back(static_cast<std::uint8_t>(i % 128));
        }
    }
    bytes encoded() const {
        bytes out{'X', 'B', 'I', 'N', 0x1A};
        put_16(out, static_cast<unsigned>(width));
        put_16(out, static_cast<unsigned>(height));
        out.push_back(8);
        out.push_back(0x03);
        out.insert(out.end(), palette.begin(), palette.end());
        out.insert(out.end(), glyphs.begin(), glyphs.end());
        out.insert(out.end(), cells.begin(), cells.end());
        return out;
    }
};

TEST_F(page_kept_file, xbin_keeps_its_palette_and_font_through_f3) {
    const xbin_file file;
    dir.write("OWN.XB", file.encoded());
    edit_file("OWN.XB", editor_script{}.keys({keys::f3, yes, keys::esc, key_n}));
    formats::picture pic;
    const formats::read_result read =
        formats::read_picture(formats::format::xb, dir.read("OWN.XB"), pic);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_TRUE(pic.palette);
    ASSERT_TRUE(pic.font);
    bytes palette;
    for (const auto& colour : pic.palette->colours) {
        palette.insert(palette.end(), colour.begin(), colour.end());
    }
    EXPECT_EQ(palette, file.palette);
    EXPECT_EQ(pic.font->height, 8);
    EXPECT_EQ(pic.font->characters, 256);
    EXPECT_EQ(pic.font->glyphs, file.glyphs);
    ASSERT_EQ(pic.width, file.width);
    ASSERT_EQ(pic.height, file.height);
    bytes cells;
    for (const pc::cell& c : pic.cells) {
        cells.push_back(c.ch);
        cells.push_back(c.attr);
    }
    EXPECT_EQ(cells, file.cells);
}

// The colours the adapter draws the attribute colours in while the editor waits for each key
// of `script`, on the page `name`, and once it has ended.
struct colours_run {
    std::vector<pc::colour_table> waits;
    pc::colour_table after;
};

colours_run colours_while_editing(const std::string& name,
                                  const std::vector<std::uint16_t>& script) {
    colours_run run;
    std::size_t next = 0;
    pc::current().key_wait = [&](const char* wait) {
        if (next == script.size()) {
            throw std::runtime_error(std::string("editor still waiting in ") + wait);
        }
        run.waits.push_back(pc::displayed_page_of(pc::current()).colours);
        pc::push_key(script[next++]);
    };
    editor_options options;
    options.file = name;
    EXPECT_EQ(create_page(options), 0);
    EXPECT_EQ(next, script.size());
    run.after = pc::displayed_page_of(pc::current()).colours;
    return run;
}

TEST_F(page_kept_file, an_xbin_page_is_shown_in_its_own_colours_and_other_pages_in_the_vga_s) {
    const xbin_file file;
    dir.write("OWN.XB", file.encoded());
    dir.write("PLAIN.SCN", bytes(4000, 0x07));
    // The file's 6-bit colours, widened to 8 bits.
    pc::colour_table own{};
    for (std::size_t c = 0; c < own.size(); ++c) {
        for (std::size_t part = 0; part < 3; ++part) {
            own[c] = own[c] << 8 | (file.palette[c * 3 + part] * 255u + 31) / 63;
        }
    }
    ASSERT_NE(own, pc::vga_colour_table);

    // Shown until the editor ends.
    const colours_run kept = colours_while_editing("OWN.XB", {keys::esc, key_n});
    EXPECT_EQ(kept.waits.front(), own);
    EXPECT_EQ(kept.after, pc::vga_colour_table);

    // Until a page without colours of its own is loaded (F2, the picker on PLAIN.SCN).
    const colours_run loaded = colours_while_editing(
        "OWN.XB", {keys::f2, yes, pc::key_for_char('p'), keys::enter, keys::esc, key_n});
    EXPECT_EQ(loaded.waits.front(), own);
    EXPECT_EQ(loaded.waits.back(), pc::vga_colour_table);
}

TEST_F(page_kept_file, the_status_line_says_when_the_page_s_own_font_is_not_shown) {
    const xbin_file file;
    dir.write("OWN.XB", file.encoded());
    dir.write("PLAIN.SCN", bytes(4000, 0x07));
    std::vector<std::string> lines;
    editor_options options;
    options.status.show = [&](const status_cells& cells) { lines.push_back(status_text(cells)); };
    for (const char* name : {"OWN.XB", "PLAIN.SCN"}) {
        lines.clear();
        const std::vector<std::uint16_t> script = {keys::esc, key_n};
        std::size_t next = 0;
        pc::current().key_wait = [&](const char*) {
            if (next == script.size()) {
                throw std::runtime_error("editor still waiting");
            }
            pc::push_key(script[next++]);
        };
        options.file = name;
        EXPECT_EQ(create_page(options), 0);
        ASSERT_FALSE(lines.empty());
        const bool own_font = std::string(name) == "OWN.XB";
        EXPECT_EQ(lines.front().find("Own font not shown") != std::string::npos, own_font)
            << name << ": " << lines.front();
        EXPECT_NE(lines.front().find("F1Help"), std::string::npos) << lines.front();
    }
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

using sauce_form = named_page_test;

// True when some screen of `waits` shows `text` on a row.
bool shown(const std::vector<wait_record>& waits, const std::string& text) {
    return std::any_of(waits.begin(), waits.end(), [&](const wait_record& r) {
        for (int row = 1; row <= 25; ++row) {
            if (text_of(r.page, row).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    });
}

std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

TEST_F(sauce_form, alt_t_fills_in_the_record_a_save_writes) {
    const auto waits =
        edit_file("NEW.ANS", editor_script{}
                                 .text("x")
                                 .keys({keys::alt_t})
                                 .text("Quay")
                                 .keys({keys::tab})
                                 .text("ann")
                                 .keys({keys::tab})
                                 .text("gulls")
                                 .keys({keys::tab})
                                 .text("First line")
                                 .keys({keys::tab})
                                 .text("Second")
                                 .keys({keys::enter, keys::f3, yes, keys::esc, key_n}));
    EXPECT_TRUE(shown(waits, " SAUCE "));
    EXPECT_TRUE(shown(waits, "Author "));
    const formats::sauce_split split = formats::split_sauce(dir.read("NEW.ANS"));
    ASSERT_TRUE(split.record);
    EXPECT_EQ(split.record->text.title, "Quay");
    EXPECT_EQ(split.record->text.author, "ann");
    EXPECT_EQ(split.record->text.group, "gulls");
    EXPECT_EQ(split.comments,
              (std::vector<std::string>{padded("First line", 64), padded("Second", 64)}));
}

// A closed terminal or the end of scripted input unwinds through the form: its text buffers
// go with it.
TEST_F(sauce_form, an_exception_through_the_form_frees_its_fields) {
    const std::int64_t blocks = pc::heap_live_blocks();
    std::vector<std::uint16_t> script = {keys::alt_t, 'Q'};
    std::size_t next = 0;
    pc::current().key_wait = [&](const char* wait) {
        if (next == script.size()) {
            throw std::runtime_error(std::string("the terminal closed in ") + wait);
        }
        pc::push_key(script[next++]);
    };
    editor_options options;
    options.file = "NEW.ANS";
    EXPECT_THROW(create_page(options), std::runtime_error);
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(pc::heap_live_blocks(), blocks);
}

TEST_F(sauce_form, a_comment_line_added_to_a_loaded_record_keeps_the_rest_as_it_was) {
    const bytes content = ansi_content();
    dir.write("HARBOUR.ANS", joined(content, sauce_tail(art_pack_record(content.size()))));
    // Past title, author, group and the two comment lines to the third.
    edit_file("HARBOUR.ANS", editor_script{}
                                 .keys({keys::alt_t})
                                 .repeat(keys::tab, 5)
                                 .text("Third line")
                                 .keys({keys::enter, keys::f3, yes, keys::esc, key_n}));
    sauce_fields expected = art_pack_record(content.size());
    expected.comments.emplace_back("Third line");
    EXPECT_EQ(dir.read("HARBOUR.ANS"), joined(content, sauce_tail(expected)));
}

TEST_F(sauce_form, alt_n_leaves_the_record_off_a_page_that_needs_none) {
    struct save_case {
        const char* name;
        bool alt_n;
        bool record;
    };
    for (const save_case& c :
         {save_case{"PLAIN.ANS", false, true}, save_case{"BARE.ANS", true, false}}) {
        SCOPED_TRACE(c.name);
        editor_script keys_pressed;
        keys_pressed.text("x");
        if (c.alt_n) {
            keys_pressed.keys({keys::alt_n});
        }
        edit_file(c.name, keys_pressed.keys({keys::f3, yes, keys::esc, key_n}));
        const bytes saved = dir.read(c.name);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(formats::split_sauce(saved).record.has_value(), c.record);
    }
}

// A SAUCE edit alone is a change to keep: a new page ends without a question until it has one.
TEST_F(sauce_form, an_edit_of_the_record_alone_is_offered_for_saving) {
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    const auto waits = run_editor(
        editor_script{}.keys({keys::alt_t}).text("Quay").keys({keys::enter, keys::esc, key_n}));
    EXPECT_TRUE(shown(waits, "Do you wish to save file as new name !"));

    // Left as it was, the form changes nothing: Esc ends at once.
    const auto unchanged = run_editor(editor_script{}.keys({keys::alt_t, keys::enter, keys::esc}));
    EXPECT_FALSE(shown(unchanged, "Do you wish to save file as new name !"));

    // A loaded record whose comment block ends in a blank line is written back whole: the
    // form drops such lines only when something in it was changed.
    const bytes content = ansi_content();
    sauce_fields record = art_pack_record(content.size());
    record.comments.emplace_back("");
    const bytes file = joined(content, sauce_tail(record));
    dir.write("BLANK.ANS", file);
    edit_file("BLANK.ANS", editor_script{}.keys({keys::alt_t, keys::enter, keys::esc, yes}));
    EXPECT_EQ(dir.read("BLANK.ANS"), file);
}

} // namespace
} // namespace b800::test
