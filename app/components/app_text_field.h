#pragma once

#include <functional>

#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/text_field.h"

namespace morvane {

// The forms' text field: the toolkit's field with the app's label colours
// (grey at rest, the accent when floating) and, for passwords, the grey
// show/hide toggle. The screen reads and sets the text on the field itself,
// adds it to its Form for validation and listens to submitted().
class AppTextField final : public toolkit::ui::TextField {
  Q_OBJECT

 public:
  enum class KeyboardType { Text, EmailAddress };

  struct Options {
    QString label;
    QString hint;
    bool obscure = false;
    KeyboardType keyboardType = KeyboardType::Text;
    Validator validator;
    InputAction inputAction = InputAction::Next;
    std::function<void()> onSubmitted;
    toolkit::ui::Glyph prefixIcon;
  };

  explicit AppTextField(const Options& options, QWidget* parent = nullptr);
};

}  // namespace morvane
