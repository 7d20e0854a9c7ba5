// B800_MODE: the sizes it names and what auto chooses on terminals of each size.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "b800/term/mode_choice_internal.h"

namespace b800::term {
namespace {

// The list is built on the first call and lives until the program ends, so the reference returned
// stays valid.
const std::vector<pc::text_mode>& vga_modes() {
    static const std::vector<pc::text_mode> modes = pc::text_modes(pc::adapter_kind::vga, false);
    return modes;
}

TEST(mode_choice, names_a_size_in_any_spelling_or_auto) {
    struct parse_case {
        const char* text;
        bool automatic;
        pc::text_size size;
    };
    const parse_case cases[] = {
        {"80x50", false, {80, 50}},
        {"132X60", false, {132, 60}},
        {"80\u00D743", false, {80, 43}},
        {"auto", true, {}},
    };
    for (const parse_case& c : cases) {
        const auto request = parse_mode_request(c.text, vga_modes());
        ASSERT_TRUE(request.has_value()) << c.text;
        EXPECT_EQ(request->automatic, c.automatic) << c.text;
        // With auto there is no size to compare yet; chosen_mode finds one later from the
        // terminal.
        if (!c.automatic) {
            EXPECT_EQ(request->size, c.size) << c.text;
        }
    }
    // An empty text is no request and gives an empty optional, unlike a wrong one, which throws.
    EXPECT_FALSE(parse_mode_request("", vga_modes()).has_value());
}

TEST(mode_choice, refuses_what_is_no_size_of_the_pc_and_lists_the_sizes) {
    for (const char* text : {"90x40", "80x", "x50", "80x50x2", "big", "Auto", "80 x 50"}) {
        // The message is checked as well as the type, so the exception is caught by hand, and
        // ADD_FAILURE reports a text that was accepted.
        try {
            parse_mode_request(text, vga_modes());
            ADD_FAILURE() << text << " was taken";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            // rfind from position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(message.rfind(std::string("B800_MODE=") + text + " is no text mode", 0), 0)
                << message;
            EXPECT_NE(message.find("auto 40x25 40x28"), std::string::npos) << message;
            EXPECT_NE(message.find("132x60"), std::string::npos) << message;
        }
    }
    // A program's own option is named as the program gives it.
    try {
        // The third argument replaces "B800_MODE=" whole, so it brings its own separator, here a
        // space.
        parse_mode_request("90x40", vga_modes(), "--mode ");
        ADD_FAILURE() << "90x40 was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).rfind("--mode 90x40 is no text mode", 0), 0) << e.what();
    }
    // An EGA has no 50 rows.
    EXPECT_THROW(parse_mode_request("80x50", pc::text_modes(pc::adapter_kind::ega, false)),
                 std::invalid_argument);
}

// Both dimensions must fit: on 120x50 the 132-column modes are too wide, which leaves 80x50. 80x24
// is one row short of 80x25 and gives no mode.
TEST(mode_choice, auto_takes_the_largest_that_fits_the_terminal) {
    struct fit_case {
        pc::text_size terminal;
        std::optional<pc::text_size> chosen;
    };
    const fit_case cases[] = {
        {{132, 50}, pc::text_size{132, 50}},
        {{80, 25}, pc::text_size{80, 25}},
        {{120, 50}, pc::text_size{80, 50}},
        {{80, 24}, std::nullopt}, // nothing fits: the machine keeps its mode
    };
    const mode_request automatic{true, {}};
    for (const fit_case& c : cases) {
        const auto mode = chosen_mode(automatic, vga_modes(), c.terminal);
        // Stops here if only one side has a value, so that c.chosen is not dereferenced while
        // empty below.
        ASSERT_EQ(mode.has_value(), c.chosen.has_value()) << pc::to_string(c.terminal);
        if (mode) {
            EXPECT_EQ(mode->size, *c.chosen);
        }
    }
    // A size named is taken whatever the terminal's size: the terminal then asks for more.
    const auto named = chosen_mode({false, {132, 60}}, vga_modes(), {80, 25});
    ASSERT_TRUE(named.has_value());
    // The number is checked too, since it identifies the mode to be set and not just its size.
    EXPECT_EQ(named->mode, 0x10C);
}

} // namespace
} // namespace b800::term
