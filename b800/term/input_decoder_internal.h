#pragma once
// From a whole piece of the terminal's input to what it means: the terminal's own key strings
// first, then the key table, the mouse reports and the replies to the session. A piece that
// means none of them is dropped.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "b800/term/input_event_internal.h"
#include "b800/term/sequence_splitter_internal.h"
#include "b800/term/terminfo_keys_internal.h"

namespace b800::term {

class input_decoder {
  public:
    // `terminal_keys` are the terminal's own strings; where two give the same bytes, the later
    // one counts.
    explicit input_decoder(const std::vector<key_string>& terminal_keys = {});

    std::optional<input_event> decode(const input_sequence& s) const;
    // More of the terminal's own strings, once it has said what it is; they count over the
    // earlier ones.
    void add_terminal_keys(const std::vector<key_string>& keys);

  private:
    std::optional<input_event> decode_sequence(const input_sequence& s) const;

    std::map<std::string, key_press, std::less<>> terminal_keys_;
};

} // namespace b800::term
