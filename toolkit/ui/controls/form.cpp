/*
 * Checks a form's fields in the order they were added, skipping any destroyed since, as their
 * QPointer is then null.
 */
#include "toolkit/ui/controls/form.h"

namespace toolkit::ui {

void Form::addField(TextField* field) { fields_.emplace_back(field); }

bool Form::validate() {
  TextField* firstInvalid = nullptr;
  for (TextField* field : fields_) {
    // validate() must stand before the firstInvalid test, or fields after the first invalid one
    // would not be checked.
    if (field && !field->validate() && !firstInvalid) firstInvalid = field;
  }
  if (firstInvalid) firstInvalid->setFocus(Qt::OtherFocusReason);
  return firstInvalid == nullptr;
}

}  // namespace toolkit::ui
