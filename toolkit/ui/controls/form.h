#pragma once

#include <QPointer>
#include <vector>

#include "toolkit/ui/controls/text_field.h"

namespace toolkit::ui {

// The fields of one form, validated together when the user submits (not while
// typing): every field shows its own error under it or clears it, and the
// first invalid field takes the focus.
class Form {
 public:
  void addField(TextField* field);

  // True when every field is valid.
  bool validate();

 private:
  std::vector<QPointer<TextField>> fields_;
};

}  // namespace toolkit::ui
