/*
 * Fills the box with a round badge, then draws the country's emoji centred on top at half the
 * box's height. The painter's state is saved and restored around it.
 */
#include "app/servers/flag_badge_painter.h"

#include "app/servers/flag_emoji.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {

void FlagBadgePainter::paint(QPainter& painter, const QRectF& box) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(box);
  QFont font(toolkit::ui::fonts::notoColorEmoji);
  // The half is cut to whole pixels: a box 41 high gives 20.
  font.setPixelSize(int(box.height() * 0.5));
  painter.setFont(font);
  // Emoji are coloured bitmaps: the pen does not tint them.
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignCenter, flagEmoji(country));
  painter.restore();
}

}  // namespace morvane
