/*
 * Shows the blocked-ads total as a card and keeps it current by polling. Each timer tick starts a
 * detached load, whose result goes to showTotal; that stores it and asks for a new layout or only
 * a repaint. Size and painting both depend on the stored total, so they must agree on the same
 * threshold of 1. The two blocked_card painters keep no state and restore the painter they are
 * given.
 */
#include "app/connection/home/ads_blocked_card.h"

#include <QFontMetricsF>
#include <QPointer>
#include <cmath>

#include "app/connection/home/home_text.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/privacy/grouped_count.h"
#include "app/settings/preferences_store.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

const QString kLabel = QStringLiteral("Ads & trackers blocked");
constexpr double kAdsCircle = 36;
constexpr double kAdsPadding = 16;
constexpr double kLabelSize = 14;
constexpr double kFigureSize = 22;

}  // namespace

void blocked_card::paintBackground(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient tint(box.topLeft(), box.bottomRight());
  // The same green as kGreen, fading from about 18% opacity (46 of 255) to about 6% (15 of 255).
  tint.setColorAt(0, QColor(34, 197, 94, 46));
  tint.setColorAt(1, QColor(34, 197, 94, 15));
  QColor outline = kGreen;
  outline.setAlphaF(0.35);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(tint);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole outline inside
  // the box.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.restore();
}

void blocked_card::paintIcon(QPainter& painter, const QRectF& circle) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = kGreen;
  fill.setAlphaF(0.18);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(circle);
  // The glyph takes 60% of the circle: 21.6 for a circle of 36.
  toolkit::ui::paintGlyph(painter, circle, kShieldMoon, circle.height() * 0.6, kGreen);
  painter.restore();
}

AdsBlockedCard::AdsBlockedCard(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(kLabel);
  refreshTimer_.setInterval(kRefreshMs);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
  refreshTimer_.start();
  refresh();
}

void AdsBlockedCard::refresh() {
  // The card is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures would die with the lambda object at the first suspension. The QPointer
  // turns null if the card is deleted during the load.
  spawnDetached([](QPointer<AdsBlockedCard> card) -> QCoro::Task<> {
    // A failed read of the preferences leaves the last total showing, and the next tick tries
    // again.
    try {
      const qint64 total = co_await loadAdsBlockedTotal();
      if (card) card->showTotal(total);
    } catch (const PreferencesError&) {
    }
  }(this));
}

void AdsBlockedCard::showTotal(qint64 total) {
  if (total == shown_) return;
  // The size changes only when the total crosses 1: going from 0 to 5 needs a new layout, from 5
  // to 6 only a repaint.
  const bool sizeChanges = (total >= 1) != (shown_ >= 1);
  shown_ = total;
  setAccessibleDescription(formatGroupedCount(shown_));
  if (sizeChanges) updateGeometry();
  update();
}

QSize AdsBlockedCard::sizeHint() const {
  if (shown_ < 1) return {0, 0};
  // The height is the circle with its padding above and below: 36 + 2 * 16 = 68.
  return {240, int(std::ceil(kAdsCircle + 2 * kAdsPadding))};
}

void AdsBlockedCard::paintEvent(QPaintEvent*) {
  if (shown_ < 1) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  blocked_card::paintBackground(painter, rect());
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // Right-to-left layouts mirror the row by hand. In a card 300 wide the circle starts at 16, or
  // at 300 - 16 - 36 = 248 when mirrored.
  const QRectF circle(rightToLeft ? width() - kAdsPadding - kAdsCircle : kAdsPadding, (height() - kAdsCircle) / 2,
                      kAdsCircle, kAdsCircle);
  blocked_card::paintIcon(painter, circle);

  const QFont figureFont = homeFont(this, toolkit::ui::fonts::inter, kFigureSize, 900);
  const QString figure = formatGroupedCount(shown_);
  // The figure is measured before the label is placed, because the label gets only the width that
  // is left.
  const double figureWidth = QFontMetricsF(figureFont).horizontalAdvance(figure);
  const QRectF figureBox(rightToLeft ? kAdsPadding : width() - kAdsPadding - figureWidth, 0, figureWidth, height());
  painter.setFont(figureFont);
  painter.setPen(blocked_card::kGreen);
  painter.drawText(figureBox, Qt::AlignVCenter | Qt::AlignHCenter, figure);

  const double labelStart = kAdsPadding + kAdsCircle + 12;
  // With a width of 300 and a figure 40 wide, the label starts at 64 and has 300 - 64 - 16 - 40 -
  // 12 = 168, which leaves gaps of 12 on both sides. A longer label is cut with an ellipsis.
  const double labelWidth = width() - labelStart - kAdsPadding - figureWidth - 12;
  const QRectF labelBox(rightToLeft ? kAdsPadding + figureWidth + 12 : labelStart, 0, labelWidth, height());
  const QFont labelFont = homeFont(this, toolkit::ui::fonts::inter, kLabelSize, 600);
  painter.setFont(labelFont);
  painter.setPen(AppColors::of(this).textPrimary);
  painter.drawText(labelBox, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                   QFontMetricsF(labelFont).elidedText(kLabel, Qt::ElideRight, labelWidth));
}

}  // namespace morvane
