/*
 * Builds a label whose format is set to plain text before its text.
 */
#include "toolkit/ui/controls/plain_label.h"

namespace toolkit::ui {

QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

}  // namespace toolkit::ui
