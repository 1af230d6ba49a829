/*
 * Paints the avatar into the largest centred square of the area, with the picture or the initials'
 * circle on top of the optional disc.
 */
#include "app/components/user_avatar_painter.h"

#include <QLinearGradient>

#include "app/components/avatar_identity.h"
#include "app/components/logo_disc.h"
#include "app/components/shield_logo_painter.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {

void UserAvatarPainter::paint(QPainter& painter, QSizeF size) const {
  // An area of 60 by 40 gives a side of 40, starting 10 from the left.
  const double side = std::min(size.width(), size.height());
  QRectF box(0, 0, side, side);
  box.moveCenter(QRectF(QPointF(), size).center());
  if (onDisc) {
    paintLogoDisc(painter, box, 0);
    box = logoDiscContent(box);
  }
  if (!image.isNull()) {
    paintFittedImage(painter, box, image);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(box.topLeft(), box.topRight());
  fill.setColorAt(0, colour);
  fill.setColorAt(1, avatarShade(colour));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(box);
  QFont font(toolkit::ui::fonts::inter);
  // Taken from the whole side, not the inset box, so the disc does not shrink the initials: 40 *
  // 0.36 = 14.4 gives 14. The minimum of 1 is there because setPixelSize needs a value above 0.
  font.setPixelSize(std::max(1, int(std::lround(side * kInitialsFraction))));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, initials);
  painter.restore();
}

}  // namespace morvane
