// The command table against what tells of it: every menu entry names the key it gives, every
// key runs one command, and the F1 help, --help, the README's key table and the man page name
// the same keys as the table, no more and no fewer.
#include "painter/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "b800/pc/keymap.h"
#include "b800/testing/keys.h"
#include "painter/command_line.h"
#include "painter/menu_bar.h"

namespace b800::test {
namespace {

namespace bt = b800::testing;

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The key names a list of keys gives, as --help and the README write them: "Ctrl-C X V" is
// Ctrl-C, Ctrl-X and Ctrl-V (a bare letter or function key takes the modifier before it);
// "F5 / Shift-F5, F6" and "Ctrl-B and Ctrl-E" list keys apart. A whole legend of the table
// ("printable characters") is one name; "Shift-arrows" are the arrows.
std::set<std::string> key_names(const std::string& list) {
    std::set<std::string> names;
    const std::regex apart(R"(\s*(?:,|/|\bor\b|\band\b)\s*)");
    for (std::sregex_token_iterator piece(list.begin(), list.end(), apart, -1), end; piece != end;
         ++piece) {
        const std::string text = *piece;
        const bool whole_legend =
            std::any_of(std::begin(command_table), std::end(command_table),
                        [&](const command_row& r) { return text == r.legend; });
        if (whole_legend) {
            names.insert(text);
            continue;
        }
        std::string modifier;
        for (const std::string& word : words(text)) {
            const auto dash = word.rfind('-');
            if (dash != std::string::npos) {
                modifier = word.substr(0, dash + 1);
                names.insert(word == "Shift-arrows" ? "arrows" : word);
            } else {
                names.insert(modifier + word);
            }
        }
    }
    return names;
}

std::set<std::string> all_legends() {
    std::set<std::string> legends;
    for (const command_row& row : command_table) {
        legends.insert(row.legend);
    }
    return legends;
}

// The name of every key a row of the table may hold, by its code.
std::map<std::uint16_t, std::string> names_of_keys() {
    std::vector<std::string> names = {"Left", "Right",     "Up",        "Down",      "Home",
                                      "End",  "Ins",       "Esc",       "Backspace", "PgUp",
                                      "PgDn", "Ctrl-PgUp", "Ctrl-PgDn", "Ctrl-Home", "Ctrl-End"};
    for (int f = 1; f <= 10; ++f) {
        names.push_back("F" + std::to_string(f));
        names.push_back("Shift-F" + std::to_string(f));
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        names.push_back(std::string("Ctrl-") + c);
        names.push_back(std::string("Alt-") + c);
    }
    std::map<std::uint16_t, std::string> by_code;
    for (const std::string& name : names) {
        by_code.emplace(bt::key_code(name), name); // the first name of a code stays
    }
    return by_code;
}

TEST(command_table, every_menu_entry_names_the_key_it_gives) {
    const auto entries = menu_bar_entries();
    ASSERT_FALSE(entries.empty());
    for (const menu_bar_entry& e : entries) {
        SCOPED_TRACE(e.text);
        const std::string named = e.text.substr(e.text.rfind(' ') + 1);
        EXPECT_EQ(bt::key_code(named), e.key) << "the entry names " << named;
        const command_row* row = command_for_key(e.key, keys::char_of(e.key));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row, &command_table[e.row]) << "the key runs the entry's own command";
        // The menu takes its hot letter in either case.
        std::string label = row->label;
        std::transform(label.begin(), label.end(), label.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_NE(label.find(static_cast<char>(std::toupper(row->hot_letter))), std::string::npos)
            << "the hot letter stands in the label";
    }
}

TEST(command_table, each_key_runs_one_command_that_its_legend_names) {
    const auto names = names_of_keys();
    std::set<std::uint16_t> seen;
    for (const command_row& row : command_table) {
        SCOPED_TRACE(row.legend);
        int count = 0;
        for (const std::uint16_t key : row.keys) {
            if (key == 0) {
                break;
            }
            ++count;
            EXPECT_TRUE(seen.insert(key).second) << "a key in two rows";
            EXPECT_EQ(command_for_key(key, keys::char_of(key)), &row);
            EXPECT_EQ(names.count(key), 1u) << "a key the help cannot name";
        }
        if (count == 1) {
            EXPECT_EQ(bt::key_code(row.legend), row.keys[0]);
        }
    }
    // A printable character is typed; a key of no row runs nothing.
    EXPECT_EQ(command_for_key(pc::key_for_char('a'), 'a')->what, command::type_character);
    EXPECT_EQ(command_for_key(keys::tab, keys::char_of(keys::tab)), nullptr);
    EXPECT_EQ(command_for_key(0, 0), nullptr);
}

// Page label to page text, read from the help file the way the browser reads it: a line
// "#Label\link..." starts a page, its text lines begin with ';'.
std::map<std::string, std::string> help_pages() {
    std::map<std::string, std::string> pages;
    std::istringstream in(read_file(B800_SOURCE_DIR "/painter/data/b800paint.hlp"));
    std::string page;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') {
            page = line.substr(1, line.find('\\') - 1);
            pages[page];
        } else if (!line.empty() && line[0] == ';' && !page.empty()) {
            pages[page] += line.substr(1) + "\n";
        }
    }
    return pages;
}

TEST(command_table, the_f1_help_tells_every_key_on_the_commands_page) {
    const auto pages = help_pages();
    const auto names = names_of_keys();
    std::set<std::string> keys_of_rows;
    for (const command_row& row : command_table) {
        SCOPED_TRACE(row.legend);
        ASSERT_EQ(pages.count(row.help_page), 1u) << "no help page " << row.help_page;
        const std::string& text = pages.at(row.help_page);
        for (const std::uint16_t key : row.keys) {
            if (key == 0) {
                break;
            }
            const std::string& name = names.at(key);
            keys_of_rows.insert(name);
            EXPECT_TRUE(std::regex_search(text, std::regex("\\b" + name + "\\b")))
                << "page " << row.help_page << " does not name " << name;
        }
    }
    // And the help names no key that runs nothing; Alt-F1 is the help browser's own.
    const std::regex key_name(R"(\b(?:(?:Ctrl|Alt|Shift)-(?:F\d+|[A-Z])|F\d+)\b)");
    for (const auto& [label, text] : pages) {
        for (std::sregex_iterator m(text.begin(), text.end(), key_name), end; m != end; ++m) {
            const std::string name = m->str();
            EXPECT_TRUE(name == "Alt-F1" || keys_of_rows.count(name) == 1)
                << "page " << label << " names " << name << ", a key of no command";
        }
    }
}

TEST(command_table, help_lists_every_command_but_typing) {
    const std::string usage = painter_usage();
    const std::string list = usage.substr(usage.find("Keys:\n") + 6);
    std::set<std::string> listed;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        // Two cells a line, each its keys and then what they do, at fixed columns.
        ASSERT_GE(line.size(), 40u) << line;
        for (const std::string& cell : {line.substr(2, 16), line.substr(40, 13)}) {
            for (const std::string& name : key_names(cell)) {
                listed.insert(name);
            }
        }
    }
    std::set<std::string> wanted = all_legends();
    // Typing and Backspace need no line of the key list.
    wanted.erase("printable characters");
    wanted.erase("Backspace");
    EXPECT_EQ(listed, wanted);
}

TEST(command_table, the_readme_key_table_names_the_keys_of_the_table) {
    const std::string readme = read_file(B800_SOURCE_DIR "/README.md");
    const auto start = readme.find("## Painting\n");
    ASSERT_NE(start, std::string::npos);
    std::istringstream lines(readme.substr(start));
    std::set<std::string> named;
    bool in_table = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| keys |", 0) == 0) {
            in_table = true;
        } else if (in_table && line.rfind("| ", 0) == 0) {
            for (const std::string& name : key_names(line.substr(2, line.find(" |", 2) - 2))) {
                named.insert(name);
            }
        } else if (in_table && line.rfind("|---", 0) != 0) {
            break;
        }
    }
    EXPECT_EQ(named, all_legends());
}

TEST(command_table, the_man_page_tells_every_key_of_the_table) {
    std::istringstream page(read_file(B800_SOURCE_DIR "/man/b800paint.1"));
    std::set<std::uint16_t> told;
    // The keys section: its paragraphs' tags and the keys set in bold within them, up to the
    // closing paragraph on the question keys.
    bool in_keys = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH", 0) == 0 || line.rfind(".PP", 0) == 0) {
            in_keys = line == ".SH KEYS";
        } else if (in_keys && line.rfind(".B ", 0) == 0) {
            // A line such as .B F5 \fRand\fP Shift\-F5, its font changes and escapes taken out.
            std::string bold = std::regex_replace(line.substr(3), std::regex(R"(\\f[RPBI])"), "");
            bold = std::regex_replace(bold, std::regex(R"(\\-)"), "-");
            for (const std::string& name : key_names(bold)) {
                told.insert(bt::key_code(name));
            }
        }
    }
    std::set<std::uint16_t> wanted;
    for (const command_row& row : command_table) {
        for (const std::uint16_t key : row.keys) {
            if (key != 0) {
                wanted.insert(key);
            }
        }
    }
    EXPECT_EQ(told, wanted);
}

} // namespace
} // namespace b800::test
