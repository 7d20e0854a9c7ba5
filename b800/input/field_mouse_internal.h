#pragma once
// Clicks between the fields of a form: while a form runs, a click on another of its fields ends
// the field being edited (as Tab would) and the form goes on in the clicked field.
#include <functional>
#include <optional>

#include "b800/input/mouse.h"

namespace b800::detail {

struct form_click {
    int field;  // index in the form
    int column; // 1-based column of the text to put the cursor on
};

using form_hit_test = std::function<std::optional<form_click>(const mouse_action&)>;

// The form whose fields are being edited, for the scope of its run.
class form_in_progress {
  public:
    explicit form_in_progress(form_hit_test hit);
    ~form_in_progress();
    form_in_progress(const form_in_progress&) = delete;
    form_in_progress& operator=(const form_in_progress&) = delete;

  private:
    form_hit_test previous_;
};

// The field of the running form that `a` clicks on; remembered for take_form_click.
std::optional<form_click> click_on_form(const mouse_action& a);
// The click that ended the last field edit, once.
std::optional<form_click> take_form_click();

} // namespace b800::detail
