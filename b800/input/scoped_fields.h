#pragma once
// A form's text buffers for a scope: field_make on construction, field_delete when the scope
// ends, also when an exception (a closed terminal, the end of scripted input) unwinds through
// the form.
#include "b800/input/field.h"

namespace b800 {

class scoped_fields {
  public:
    explicit scoped_fields(field_structure* form) : form_(form) { field_make(form_); }
    ~scoped_fields() { field_delete(form_); }
    scoped_fields(const scoped_fields&) = delete;
    scoped_fields& operator=(const scoped_fields&) = delete;

  private:
    field_structure* form_;
};

} // namespace b800
