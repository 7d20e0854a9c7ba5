// The program of the README's "Write your own program": a framed window, a pick list in a
// window of its own, a message box, run in the terminal.
#include <b800/b800.h>
#include <b800/term/terminal.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint8_t frame_colour = 0x1F; // bright white on blue
constexpr std::uint8_t text_colour = 0x1E;  // yellow on blue
constexpr std::uint8_t list_colour = 0x70;  // black on light grey
constexpr std::uint8_t bar_colour = 0x1F;   // the highlighted entry

int pick_a_fruit(const std::string& greeting) {
    using namespace b800;
    init_qwrite(); // text mode, screen state, full-screen window 0: before any other call
    win_make(3, 3, 40, 5, single_frame, " First program ", frame_colour, text_colour);
    print(1, 1, greeting.c_str()); // in scr.current, which win_make set to text_colour

    const char* const fruit[] = {"Apple", "Banana", "Cherry", "Date", nullptr};
    const int list = win_make(10, 10, 12, 4, single_frame, nullptr, frame_colour, list_colour);
    scr.normal = list_colour; // the pick list draws in scr.normal and scr.inverse
    scr.inverse = bar_colour;
    const int chosen = list_selection(fruit);
    win_delete(list);

    // The list left scr.current at scr.normal: set our own colour again before printing.
    scr.current = text_colour;
    const std::string result = chosen < 0 ? std::string("Nothing chosen.")
                                          : std::string("You chose ") + fruit[chosen] + ".";
    print(1, 3, result.c_str());
    messagebox("Press Enter to end the program.", " Done ", single_frame, button_ok);
    return chosen < 0 ? 1 : 0;
}

} // namespace

int main() {
    const std::string greeting = "Choose a fruit, then press Enter.";
    // term::run takes any callable; this one captures the greeting.
    return b800::term::run("first_program", [&greeting] { return pick_a_fruit(greeting); });
}
