// Which descriptions the backend draws with: TERM's, or inside tmux and GNU screen the
// multiplexer's own, with repeats, background erase and 24-bit colour only where they hold.
#include "b800/term/terminfo_internal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace b800::term {
namespace {

struct description_case {
    terminal_environment env;
    bool repeat;              // the description has rep for the encoder
    bool erase_in_background; // erases take the current background
    colour_depth depth;       // what the colours are drawn in
    const char* colours;      // PC colour 1 as foreground, then 6 as background
    const char* enter;        // smcup: which description draws
};

constexpr const char* tmux = "/tmp/tmux-0/default,1234,0";
constexpr const char* sty = "1234.pts-0.host";
// The alternate screen of xterm's descriptions, and of the multiplexers'.
constexpr const char* xterm_alt = "\033[?1049h\033[22;0;0t";
constexpr const char* plain_alt = "\033[?1049h";
constexpr const char* cube = "\033[38;5;19m\033[48;5;130m";
constexpr const char* direct = "\033[38;2;0;0;170m\033[48;2;170;85;0m";
constexpr const char* eight = "\033[34m\033[43m";
constexpr auto cube_depth = colour_depth::cube;
constexpr auto direct_depth = colour_depth::direct;
constexpr auto eight_depth = colour_depth::eight;
constexpr auto sixteen_depth = colour_depth::sixteen;

// TERM's own description, or a multiplexer's whatever TERM says, with what each draws.
const description_case drawn_cases[] = {
    {{"xterm-256color"}, true, true, cube_depth, cube, xterm_alt},
    // A description of 8 or 16 colours gets those, whatever its siblings have.
    {{"xterm"}, true, true, eight_depth, eight, xterm_alt},
    {{"xterm-16color"}, true, true, sixteen_depth, eight, xterm_alt},
    // 24-bit colour in the form with semicolons, the VGA colours exactly.
    {{"xterm-256color", "truecolor"}, true, true, direct_depth, direct, xterm_alt},
    {{"xterm", "24bit"}, true, true, direct_depth, direct, xterm_alt},
    {{"xterm-direct2"}, true, true, direct_depth, direct, "\033[22;0;0t"},
    // A family without a 24-bit description is not taken at its word.
    {{"rxvt-unicode-256color", "truecolor"}, false, true, direct_depth, direct, plain_alt},
    {{"linux", "truecolor"}, false, true, eight_depth, eight, ""},
    {{"ansi"}, true, false, eight_depth, eight, ""},
    // tmux: its own description whatever TERM says; 24-bit colour only when COLORTERM
    // says so.
    {{"xterm-256color", nullptr, tmux}, false, false, cube_depth, cube, plain_alt},
    {{"xterm-256color", "truecolor", tmux}, false, false, direct_depth, direct, plain_alt},
    {{"xterm-direct2", nullptr, tmux}, false, false, cube_depth, cube, plain_alt},
    {{"screen", nullptr, tmux}, false, false, cube_depth, cube, plain_alt},
    {{"tmux-256color"}, false, false, cube_depth, cube, plain_alt},
    // GNU screen: its own description whatever TERM says (its own TERM=screen has 8 colours,
    // screen-256color what it shows); no background erase, no 24-bit colour.
    {{"screen", nullptr, nullptr, sty}, false, false, cube_depth, cube, plain_alt},
    {{"xterm-256color", nullptr, nullptr, sty}, false, false, cube_depth, cube, plain_alt},
    {{"xterm-256color", "truecolor", nullptr, sty}, false, false, cube_depth, cube, plain_alt},
    {{"screen", "truecolor"}, false, false, eight_depth, eight, plain_alt},
    // A screen description that promises background erase is not believed either.
    {{"screen-bce"}, false, false, eight_depth, eight, plain_alt},
    // Both set: GNU screen, the one that can do less.
    {{"xterm-256color", "truecolor", tmux, sty}, false, false, cube_depth, cube, plain_alt},
    // Set but empty is not set.
    {{"xterm-256color", nullptr, "", ""}, true, true, cube_depth, cube, xterm_alt},
};

testing::Message environment_of(const description_case& c) {
    return testing::Message() << c.env.term
                              << " COLORTERM=" << (c.env.colorterm ? c.env.colorterm : "-")
                              << " TMUX=" << (c.env.tmux ? c.env.tmux : "-")
                              << " STY=" << (c.env.sty ? c.env.sty : "-");
}

TEST(Terminfo, TheDescriptionsDrawnWith) {
    for (const description_case& c : drawn_cases) {
        SCOPED_TRACE(environment_of(c));
        const terminal_description d = describe_terminal(c.env, palette_choice::exact);
        EXPECT_EQ(!d.repeat[2].empty(), c.repeat);
        EXPECT_EQ(d.erase_in_background, c.erase_in_background);
        EXPECT_EQ(d.depth, c.depth);
        EXPECT_EQ(d.foreground[1] + d.background[6], c.colours);
        EXPECT_EQ(d.enter, c.enter);
    }
}

// The terminal matrix compares the backend's screens with a plain redraw in the colours its
// helper (scripts/terminal_matrix.py) expects for the same environment: expecting others, it
// reports a difference where the backend draws as it should (GNU screen with TERM=screen is drawn
// in screen-256color's colours) or looks for bold where there is none.
TEST(Terminfo, TheMatrixRedrawExpectsTheColoursDrawn) {
    auto depth_name = [](colour_depth depth) {
        switch (depth) {
        case colour_depth::direct:
            return "direct";
        case colour_depth::cube:
            return "256";
        case colour_depth::sixteen:
            return "16";
        case colour_depth::eight:
        case colour_depth::none:
            break;
        }
        return "8";
    };
    for (const description_case& c : drawn_cases) {
        SCOPED_TRACE(environment_of(c));
        const char* path = std::getenv("PATH");
        std::string command =
            std::string("env -i PATH='") + (path ? path : "/usr/bin:/bin") + "' TERM=" + c.env.term;
        for (const auto& [name, value] :
             {std::pair{"COLORTERM", c.env.colorterm}, {"TMUX", c.env.tmux}, {"STY", c.env.sty}}) {
            if (value != nullptr) {
                command += std::string(" ") + name + "='" + value + "'";
            }
        }
        command += " python3 '" B800_SOURCE_DIR "/scripts/terminal_matrix.py' depth";
        FILE* helper = popen(command.c_str(), "r");
        ASSERT_NE(helper, nullptr);
        std::array<char, 64> line{};
        const bool read = std::fgets(line.data(), line.size(), helper) != nullptr;
        ASSERT_EQ(pclose(helper), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::string(line.data()),
                  std::string(depth_name(describe_terminal(c.env, palette_choice::exact).depth)) +
                      '\n');
    }
}

// Black and white are drawn as the VGA colours too, not as the theme's.
TEST(Terminfo, DirectColourGivesEveryVgaColourExactly) {
    const terminal_description d =
        describe_terminal({"xterm-256color", "truecolor"}, palette_choice::exact);
    EXPECT_EQ(d.foreground[6], "\033[38;2;170;85;0m");
    // Black and white are exactly palette entries 16 and 231, whose form is shorter.
    EXPECT_EQ(d.foreground[0], "\033[38;5;16m");
    EXPECT_EQ(d.background[0], "\033[48;5;16m");
    EXPECT_EQ(d.foreground[15], "\033[38;5;231m");
    EXPECT_EQ(d.background[9], "\033[48;2;85;85;255m");
}

// The bright colours as the description has them: SGR 90–97 and 100–107 with 16 colours; with
// 8 the dark ones, which bold brightens in the foreground.
TEST(Terminfo, BrightColoursAsTheDescriptionHasThem) {
    const terminal_description sixteen =
        describe_terminal({"xterm-16color"}, palette_choice::exact);
    EXPECT_EQ(sixteen.foreground[9], "\033[94m");
    EXPECT_EQ(sixteen.background[14], "\033[103m");
    const terminal_description eight = describe_terminal({"xterm"}, palette_choice::exact);
    EXPECT_EQ(eight.foreground[9], "\033[34m");
    EXPECT_EQ(look_of(0x09, false, eight.depth), (cell_look{1, 0, true}));
}

// Inside a multiplexer the drawing is the multiplexer's, the keys still TERM's: the key reader
// decodes what TERM describes.
TEST(Terminfo, InsideAMultiplexerTheKeysStayTerms) {
    const terminal_description ansi_in_tmux =
        describe_terminal({"ansi", nullptr, tmux}, palette_choice::exact);
    EXPECT_EQ(ansi_in_tmux.enter, plain_alt);    // tmux's alternate screen
    EXPECT_TRUE(ansi_in_tmux.repeat[2].empty()); // ansi's rep is not tmux's
    EXPECT_EQ(ansi_in_tmux.keypad_on, "");       // ansi has no keypad mode
    EXPECT_FALSE(ansi_in_tmux.reports_mouse);    // nor a mouse key
    EXPECT_EQ(ansi_in_tmux.inside, multiplexer::tmux);
    const terminal_description xterm_in_screen =
        describe_terminal({"xterm-256color", nullptr, nullptr, sty}, palette_choice::exact);
    EXPECT_EQ(xterm_in_screen.keypad_on, "\033[?1h\033=");
    // GNU screen holds a lone Esc back while mouse reporting is on: no mouse there.
    EXPECT_FALSE(xterm_in_screen.reports_mouse);
    EXPECT_TRUE(
        describe_terminal({"xterm-256color", nullptr, tmux}, palette_choice::exact).reports_mouse);
    EXPECT_EQ(xterm_in_screen.margins_off, ""); // screen-256color has none, xterm's has
    EXPECT_EQ(xterm_in_screen.inside, multiplexer::screen);
}

} // namespace
} // namespace b800::term
