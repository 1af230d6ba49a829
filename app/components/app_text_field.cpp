/*
 * Turns the Options into calls on the toolkit's field, once, in the constructor; later changes go
 * through the field itself.
 */
#include "app/components/app_text_field.h"

#include <QLineEdit>

#include "app/components/component_colours.h"
#include "toolkit/ui/controls/icon_button.h"

namespace morvane {
namespace {

constexpr double kLabelSize = 14;
constexpr double kFloatingLabelSize = 13;
constexpr double kToggleSize = 20;

}  // namespace

AppTextField::AppTextField(const Options& options, QWidget* parent) : TextField(parent) {
  setLabel(options.label);
  setHint(options.hint);
  setPrefixGlyph(options.prefixIcon);
  setValidator(options.validator);
  setInputAction(options.inputAction);
  setLabelLook({.resting = component_colours::fieldGrey,
                .floating = component_colours::accent,
                .restingSize = kLabelSize,
                .floatingSize = kFloatingLabelSize});
  if (options.keyboardType == KeyboardType::EmailAddress) {
    // Asks on-screen keyboards for an e-mail layout without a capital first letter or word
    // suggestions, which would alter an address.
    lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                    Qt::ImhNoPredictiveText);
  }
  setObscure(options.obscure);
  // Fetched after setObscure, and null when the field has no toggle to style.
  if (toolkit::ui::IconButton* toggle = obscureToggle()) {
    toggle->setGlyphSize(kToggleSize);
    toggle->setColour(component_colours::fieldGrey);
  }
  // An empty function is not connected, since calling it on submit would throw
  // std::bad_function_call.
  if (options.onSubmitted) connect(this, &TextField::submitted, this, options.onSubmitted);
}

}  // namespace morvane

#include "moc_app_text_field.cpp"
