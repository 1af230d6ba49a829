/*
 * Draws the suggested location as a clickable card whose only child widget is the load gauge. The
 * sparkle, the two lines of text and the arrow are painted by hand in space that the layout keeps
 * free, so the constants in the constructor and in paintEvent have to agree. setLocation swaps the
 * content of the existing card and refreshes the gauge, accessible name and picture together. As
 * positions are computed left to right, each is mirrored before drawing when the layout runs the
 * other way.
 */
#include "app/servers/smart_pick_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "app/components/component_colours.h"
#include "app/servers/load_gauge.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kSparkle{0xe65f};
constexpr toolkit::ui::Glyph kForward{0xe5e1};
constexpr int kCardPadding = 16;
constexpr int kCardGap = 12;
constexpr int kIconBox = 40;
constexpr int kArrowSize = 16;

}  // namespace

// The gauge is built from location_, not from the parameter, which has been moved from by then;
// this relies on location_ being declared before load_.
SmartPickCard::SmartPickCard(ServerLocation location, std::function<void()> onChoose, QWidget* parent)
    : ButtonBase(parent), location_(std::move(location)), load_(new LoadGauge(loadPercent(location_), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("Smart Pick, ") + locationDisplayName(location_));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kCardPadding, 0, kCardPadding, 0);
  row->setSpacing(0);
  // Keeps the painted icon's place; the stretch after it is where the text goes.
  row->addSpacing(kIconBox + kCardGap);
  row->addStretch(1);
  row->addWidget(load_, 0, Qt::AlignVCenter);
  // Room for the gap and the arrow, which lies just inside the right margin.
  row->addSpacing(kCardGap + kArrowSize);
  new toolkit::ui::ThemeFollower(this, [this] { updateGeometry(); });
  // A copy: the card, and this function with it, may go while it runs.
  connect(this, &QAbstractButton::clicked, this, [onChoose = std::move(onChoose)] {
    if (const auto run = onChoose) run();
  });
}

// The accessible name and the gauge hold values derived from the location, so they must change
// with it; update then repaints the name drawn on the card.
void SmartPickCard::setLocation(ServerLocation location) {
  location_ = std::move(location);
  load_->setPercent(loadPercent(location_));
  setAccessibleName(QStringLiteral("Smart Pick, ") + locationDisplayName(location_));
  update();
}

QSize SmartPickCard::sizeHint() const {
  // Taller when the text is scaled up.
  const toolkit::ui::ThemeData& theme = toolkit::ui::themeOf(this);
  const double text = QFontMetricsF(theme.text.labelMedium.font()).height() + 2 +
                      QFontMetricsF(theme.text.titleMedium.font()).height();
  // Text 48 high or less fits in kHeight; at 52 the hint becomes 52 + 24 = 76. The vertical
  // padding is kCardGap, less than the kCardPadding used at the sides.
  return {320, std::max(kHeight, int(std::ceil(text)) + 2 * kCardGap)};
}

void SmartPickCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  const toolkit::ui::ThemeData& theme = toolkit::ui::themeOf(this);
  const Qt::LayoutDirection direction = layoutDirection();
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A copy, because kSparkleColour is shared and the alpha is meant for the outline alone.
  QColor outline = kSparkleColour;
  outline.setAlphaF(0.4);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(colours.surface);
  painter.drawRoundedRect(card, kRadius, kRadius);
  toolkit::ui::paintStateLayer(painter, card, kRadius, colours.textPrimary, interaction());

  const QRect iconBox(kCardPadding, (height() - kIconBox) / 2, kIconBox, kIconBox);
  QColor disc = kSparkleColour;
  disc.setAlphaF(0.15);
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  // In a card 320 wide the box starts at 16, or at 320 - 16 - 40 = 264 when mirrored.
  const QRect shownIcon = QStyle::visualRect(direction, rect(), iconBox);
  painter.drawRoundedRect(shownIcon, 12, 12);
  toolkit::ui::paintGlyph(painter, shownIcon, kSparkle, 22, kSparkleColour);

  // Computed from the right edge, matching the margin and spacing that the layout reserves after
  // the gauge.
  const QRect arrowBox(width() - kCardPadding - kArrowSize, 0, kArrowSize, height());
  toolkit::ui::paintGlyph(painter, QStyle::visualRect(direction, rect(), arrowBox), kForward, kArrowSize,
                          colours.textMuted, direction == Qt::RightToLeft);

  const int textStart = iconBox.right() + 1 + kCardGap;
  // The layout has already mirrored the gauge, so its geometry is turned back to left-to-right
  // terms before the gap is subtracted. Leaving that out would give a wrong text width in
  // right-to-left layouts.
  const int textEnd = QStyle::visualRect(direction, rect(), load_->geometry()).left() - kCardGap;
  const QRect textBox =
      QStyle::visualRect(direction, rect(), QRect(textStart, 0, std::max(0, textEnd - textStart), height()));
  const QFont captionFont = theme.text.labelMedium.font();
  const QFont nameFont = theme.text.titleMedium.font();
  const QFontMetricsF captionMetrics(captionFont);
  const QFontMetricsF nameMetrics(nameFont);
  // Centres both lines and the gap of 2 between them as one block.
  const double top = (height() - captionMetrics.height() - 2 - nameMetrics.height()) / 2;
  painter.setFont(captionFont);
  painter.setPen(kSparkleColour);
  painter.drawText(QRectF(textBox.left(), top, textBox.width(), captionMetrics.height()),
                   Qt::AlignLeading | Qt::AlignVCenter, QStringLiteral("Smart Pick"));
  painter.setFont(nameFont);
  painter.setPen(colours.textPrimary);
  // A name too long for the space before the gauge ends in an ellipsis.
  painter.drawText(QRectF(textBox.left(), top + captionMetrics.height() + 2, textBox.width(), nameMetrics.height()),
                   Qt::AlignLeading | Qt::AlignVCenter,
                   nameMetrics.elidedText(locationDisplayName(location_), Qt::ElideRight, textBox.width()));
  // Painted after the rest so that nothing covers it, and inset by 1 to leave the outline visible.
  if (showsFocusRing()) toolkit::ui::paintFocusRing(painter, card.adjusted(1, 1, -1, -1), kRadius, component_colours::accent);
}

}  // namespace morvane

#include "moc_smart_pick_card.cpp"
