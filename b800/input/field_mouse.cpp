/*
 * Keeps one hit test and one pending click as shared statics. A form_in_progress scope installs
 * the test, click_on_form stores its answer, and take_form_click hands that out and empties the
 * slot.
 */
#include "b800/input/field_mouse_internal.h"

#include <utility>

namespace b800::detail {

namespace {
form_hit_test& running_form() {
    static form_hit_test hit;
    return hit;
}

std::optional<form_click>& pending_click() {
    static std::optional<form_click> click;
    return click;
}
} // namespace

form_in_progress::form_in_progress(form_hit_test hit) : previous_(std::move(running_form())) {
    running_form() = std::move(hit);
    pending_click().reset();
}

// Putting the saved test back lets forms nest; a leftover click goes, since its index belongs to
// the inner form.
form_in_progress::~form_in_progress() {
    running_form() = std::move(previous_);
    pending_click().reset();
}

std::optional<form_click> click_on_form(const mouse_action& a) {
    if (!running_form() || a.what != mouse_action::kind::press || a.button != 0) {
        return std::nullopt;
    }
    pending_click() = running_form()(a);
    return pending_click();
}

std::optional<form_click> take_form_click() {
    return std::exchange(pending_click(), std::nullopt);
}

} // namespace b800::detail
