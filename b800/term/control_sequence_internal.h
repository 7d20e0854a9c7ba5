#pragma once
// The parts of a control sequence: private marker, numeric parameters, intermediate byte and
// final byte, each bounded so that no parameter, however many digits it has, can overflow.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace b800::term {

struct control_sequence {
    // No key or report has a parameter above this.
    static constexpr std::uint32_t largest_parameter = 9'999'999;

    std::uint8_t marker = 0; // the private marker (< = > ?) before the parameters, or 0
    std::array<std::uint32_t, 4> parameters{}; // an empty one is 0
    std::uint8_t count = 0;                    // parameters given, empty ones included
    std::uint8_t intermediate = 0;             // the intermediate byte, or 0
    std::uint8_t final = 0;
};

// The parts of `body`, what follows ESC [ or ESC O up to and with its final byte. Nothing for
// one that is ill-formed: a marker anywhere but first, parameters in parts (':'), more than four
// parameters or one above largest_parameter, a parameter after an intermediate byte, or more
// than one intermediate byte.
std::optional<control_sequence> parse_control_sequence(std::string_view body);

} // namespace b800::term
