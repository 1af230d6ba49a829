/*
 * Draws one privacy check as a card with an icon and two lines of text. Content enters through
 * setCheck, from the constructor too, which replaces check_, refreshes the accessible texts and
 * asks for a repaint. paintEvent works from check_ and the current theme, with the same fonts,
 * padding and gap of 2 between the lines that sizeHint adds up, so a change to one needs the same
 * change in the other.
 */
#include "app/privacy/privacy_check_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/connection/home/home_text.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kPassed{0xe86c};   // check_circle
constexpr toolkit::ui::Glyph kWarning{0xe001};  // error_outline
constexpr double kIcon = 22;
constexpr double kRowPadding = 14;
constexpr double kRowGap = 12;
constexpr double kRadius = 14;
constexpr double kTitleSize = 14;
constexpr double kDetailSize = 12;

}  // namespace

PrivacyCheckRow::PrivacyCheckRow(PrivacyCheck check, QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Goes through setCheck instead of initialising check_ directly, so the accessible texts are set
  // as well.
  setCheck(check);
}

void PrivacyCheckRow::setCheck(const PrivacyCheck& check) {
  check_ = check;
  setAccessibleName(check_.title);
  setAccessibleDescription(check_.detail);
  // A repaint is enough, since sizeHint measures font heights and not the texts themselves.
  update();
}

QSize PrivacyCheckRow::sizeHint() const {
  const QFontMetricsF title(homeFont(this, toolkit::ui::fonts::inter, kTitleSize, 600));
  const QFontMetricsF detail(homeFont(this, toolkit::ui::fonts::inter, kDetailSize));
  // With line heights of 17 and 15 this gives 28 + 17 + 2 + 15 = 62.
  return {240, int(std::ceil(2 * kRowPadding + title.height() + 2 + detail.height()))};
}

void PrivacyCheckRow::paintEvent(QPaintEvent*) {
  const AppColors colours = AppColors::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  // The pen is 1 wide and centred on the path, so the inset of half a pixel keeps the whole border
  // inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const double iconX = rightToLeft ? width() - kRowPadding - kIcon : kRowPadding;
  const QRectF icon(iconX, (height() - kIcon) / 2, kIcon, kIcon);
  toolkit::ui::paintGlyph(painter, icon, check_.ok ? kPassed : kWarning, kIcon,
                          check_.ok ? privacy_colours::kGreen : privacy_colours::kAmber);

  const QFont titleFont = homeFont(this, toolkit::ui::fonts::inter, kTitleSize, 600);
  const QFont detailFont = homeFont(this, toolkit::ui::fonts::inter, kDetailSize);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double detailHeight = QFontMetricsF(detailFont).height();
  // At a width of 240 this leaves 240 - 28 - 22 - 12 = 178.
  const double textWidth = width() - 2 * kRowPadding - kIcon - kRowGap;
  const double textX = rightToLeft ? kRowPadding : kRowPadding + kIcon + kRowGap;
  // Centres both lines and their gap as one block, level with the centred icon.
  const double top = (height() - titleHeight - 2 - detailHeight) / 2;
  const Qt::Alignment align = Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  painter.setFont(titleFont);
  painter.setPen(colours.textPrimary);
  // Title and detail are each cut with an ellipsis, as the height has room for just one line of
  // either.
  painter.drawText(QRectF(textX, top, textWidth, titleHeight), align,
                   QFontMetricsF(titleFont).elidedText(check_.title, Qt::ElideRight, textWidth));
  painter.setFont(detailFont);
  painter.setPen(colours.textMuted);
  painter.drawText(QRectF(textX, top + titleHeight + 2, textWidth, detailHeight), align,
                   QFontMetricsF(detailFont).elidedText(check_.detail, Qt::ElideRight, textWidth));
}

}  // namespace morvane
