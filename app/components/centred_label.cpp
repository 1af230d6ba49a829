/*
 * Makes centred, wrapping labels from the toolkit's plain label and sets their font and text
 * colour.
 */
#include "app/components/centred_label.h"

#include <QPalette>

#include "toolkit/ui/controls/plain_label.h"

namespace morvane {

QLabel* centredLabel(const QString& text, QWidget* parent) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

void styleLabel(QLabel* label, const toolkit::ui::TextStyle& style, const QColor& colour) {
  label->setFont(style.font());
  // Starting from the label's own palette keeps its other colour roles as they were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace morvane
