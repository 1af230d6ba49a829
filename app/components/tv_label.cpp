/*
 * Builds the TV layouts' text labels and paints their boxes; tvLabel sets its colour through
 * setTvLabelColour, which also recolours a label later.
 */
#include "app/components/tv_label.h"

#include <QPainter>

#include "app/components/tv_colours.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {

QLabel* tvLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& colour, QWidget* parent) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  QFont font(toolkit::ui::fonts::inter);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  setTvLabelColour(label, colour);
  return label;
}

void setTvLabelColour(QLabel* label, const QColor& colour) {
  // Starts from the label's own palette so that its other colour roles are kept.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

void paintTvBox(QPainter& painter, const QRectF& box, double radius) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(tv_colours::kCardOutline, 1));
  painter.setBrush(tv_colours::kCardFill);
  // A pen 1 wide straddles its path, so the path is moved in by half: a box from 0 to 100 is
  // outlined at 0.5 to 99.5.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace morvane
