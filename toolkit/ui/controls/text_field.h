#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/text_field_geometry.h"

namespace toolkit::ui {

class IconButton;

// A Material text field drawn from the theme's text-field style: a filled,
// outlined box with a label that floats onto the border while the field has
// focus or text, an optional prefix glyph, the hint while the label floats
// and the field is empty, and the error line under the box. Typing, the
// cursor, selection and the input method are a QLineEdit's inside it (the
// field's focus proxy, accessible as a text entry named by the label and
// described by the error). An obscured field hides its text and has a
// trailing button that shows or hides it.
class TextField : public QWidget {
  Q_OBJECT

 public:
  // The error message for a text, or none when the text is valid.
  using Validator = std::function<std::optional<QString>(const QString& text)>;
  // What the keyboard's action key (Enter) does besides submitted(): Next
  // moves the focus on to the next control, Done keeps it.
  enum class InputAction { Next, Done };

  explicit TextField(QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  QString label() const { return label_; }
  void setLabel(const QString& label);
  QString hint() const { return hint_; }
  void setHint(const QString& hint);
  Glyph prefixGlyph() const { return prefixGlyph_; }
  void setPrefixGlyph(Glyph glyph);

  // A password field: the text is hidden while obscured (from the start) and
  // a trailing button toggles that.
  void setObscure(bool obscure);
  bool isObscure() const { return obscure_; }
  bool isObscured() const { return obscure_ && obscured_; }
  void setObscured(bool obscured);

  // A search field: while it holds text a trailing button clears it (and
  // gives it the focus). An obscure field's trailing place is its toggle.
  void setClearable(bool clearable);
  bool isClearable() const { return clear_ != nullptr; }

  void setValidator(Validator validator);
  // Runs the validator on the text and shows its message, or clears the
  // error. True when the text is valid (always without a validator). A
  // change of language runs it again on a message it showed.
  bool validate();
  QString errorText() const { return errorText_; }
  void setErrorText(const QString& error);

  // The label in other colours or sizes than the theme's style gives, for
  // this field alone. Sizes are before the text scale, as the style's are.
  struct LabelLook {
    QColor resting;  // invalid: the style's
    QColor floating;
    double restingSize = 0;  // 0: the style's
    double floatingSize = 0;
  };
  void setLabelLook(const LabelLook& look);

  InputAction inputAction() const { return inputAction_; }
  void setInputAction(InputAction action);

  // Where the label is heading: floated (focus or text) or at rest.
  bool isLabelFloating() const;

  // For the keyboard kind (input method hints), selection and the like.
  QLineEdit* lineEdit() const { return edit_; }
  // The show/hide button of an obscure field; null otherwise.
  IconButton* obscureToggle() const { return toggle_; }
  // The clear button of a clearable field; null otherwise.
  IconButton* clearButton() const { return clear_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  void textChanged(const QString& text);
  // The user pressed the action key.
  void submitted();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The theme's text-field style with this field's label look applied.
  TextFieldStyle fieldStyle() const;
  TextFieldGeometry geometry() const;
  TextFieldGeometry geometryAt(double width) const;
  void followTheme();
  void layoutChildren();
  void followFocusAndText();
  void showObscured();
  IconButton* trailingButton() const;
  void moveFocusOn();
  void animate(AnimationController& controller, bool on);

  QLineEdit* edit_;
  IconButton* toggle_ = nullptr;
  IconButton* clear_ = nullptr;
  QString label_;
  QString hint_;
  Glyph prefixGlyph_;
  bool obscure_ = false;
  bool obscured_ = true;
  Validator validator_;
  QString errorText_;
  bool errorFromValidator_ = false;
  InputAction inputAction_ = InputAction::Done;
  LabelLook labelLook_;
  AnimationController float_;
  AnimationController focus_;
};

}  // namespace toolkit::ui
