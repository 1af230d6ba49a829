#pragma once

#include <QWidget>
#include <functional>

namespace toolkit::ui {
class CheckBox;
}

namespace morvane {

// The sign-up form's agreement row: a compact check box in the accent colour,
// then the label (normally a rich text with links) over the rest of the
// width, aligned to the top. Only the box toggles; the label's links do their
// own thing. The box is named after the label's text for screen readers.
class TermsCheckboxRow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBoxSize = 22;
  static constexpr int kGap = 10;
  static constexpr int kVerticalPadding = 6;

  // Takes ownership of label.
  TermsCheckboxRow(bool value, std::function<void(bool)> onChanged, QWidget* label, QWidget* parent = nullptr);

  bool value() const;
  void setValue(bool value);
  toolkit::ui::CheckBox* checkBox() const { return box_; }

 private:
  toolkit::ui::CheckBox* box_;
  std::function<void(bool)> onChanged_;
};

}  // namespace morvane
