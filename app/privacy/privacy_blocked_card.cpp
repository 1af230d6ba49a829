/*
 * Paints a card of fixed height with an icon beside a label and a grouped total. setTotal and the
 * text callback store what changed and ask for a repaint; paintEvent then lays everything out by
 * hand. It uses the same fonts and constants that sizeHint measures, so the two must be changed
 * together.
 */
#include "app/privacy/privacy_blocked_card.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/connection/home/ads_blocked_card.h"
#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/privacy/grouped_count.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kCircle = 44;
constexpr double kCardPadding = 18;
constexpr double kCardGap = 14;
constexpr double kLabelSize = 13;
constexpr double kFigureSize = 32;

}  // namespace

PrivacyBlockedCard::PrivacyBlockedCard(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // total_ is 0 already; the call is there to fill the accessible description from the start.
  setTotal(0);
  showAppTexts(this, [this](const AppL10n& texts) {
    // paintEvent draws this name as the label, so it is the visible text too.
    setAccessibleName(texts.adsTrackersBlocked());
    update();
  });
}

void PrivacyBlockedCard::setTotal(qint64 total) {
  total_ = total;
  setAccessibleDescription(formatGroupedCount(total_));
  update();
}

QSize PrivacyBlockedCard::sizeHint() const {
  const QFontMetricsF label(homeFont(this, toolkit::ui::fonts::inter, kLabelSize, 600));
  const QFontMetricsF figure(homeFont(this, toolkit::ui::fonts::inter, kFigureSize, 900));
  // The taller of the icon and the two text lines decides. With lines of 16 and 39, 55 beats 44,
  // and 36 of padding makes 91.
  return {240, int(std::ceil(2 * kCardPadding + std::max(kCircle, label.height() + figure.height())))};
}

void PrivacyBlockedCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  blocked_card::paintBackground(painter, rect());
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  blocked_card::paintIcon(painter, QRectF(rightToLeft ? width() - kCardPadding - kCircle : kCardPadding,
                                          (height() - kCircle) / 2, kCircle, kCircle));

  const QFont labelFont = homeFont(this, toolkit::ui::fonts::inter, kLabelSize, 600);
  const QFont figureFont = homeFont(this, toolkit::ui::fonts::inter, kFigureSize, 900);
  const double labelHeight = QFontMetricsF(labelFont).height();
  const double figureHeight = QFontMetricsF(figureFont).height();
  // At the hinted width of 240 this leaves 240 - 36 - 44 - 14 = 146.
  const double textWidth = width() - 2 * kCardPadding - kCircle - kCardGap;
  // Left to right the text starts at 18 + 44 + 14 = 76; right to left the icon is at the right
  // edge and the text starts at the padding.
  const double textX = rightToLeft ? kCardPadding : kCardPadding + kCircle + kCardGap;
  const double top = (height() - labelHeight - figureHeight) / 2;
  const Qt::Alignment align = Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  painter.setFont(labelFont);
  painter.setPen(AppColors::of(this).textSecondary);
  // Only the label is shortened with an ellipsis; the total is passed in full, so no digits are
  // replaced.
  painter.drawText(QRectF(textX, top, textWidth, labelHeight), align,
                   QFontMetricsF(labelFont).elidedText(accessibleName(), Qt::ElideRight, textWidth));
  painter.setFont(figureFont);
  painter.setPen(blocked_card::kGreen);
  painter.drawText(QRectF(textX, top + labelHeight, textWidth, figureHeight), align, formatGroupedCount(total_));
}

}  // namespace morvane
