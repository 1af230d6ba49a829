/*
 * Lays out a fixed-size card on frosted glass: a header, then three rows of equal height.
 * setResults turns the numbers into strings that both showName and paintEvent read, so the spoken
 * and drawn values agree. Positions are worked out left to right and mirrored through placed,
 * except for the value and its unit, which keep their order and get their position from the
 * direction.
 */
#include "app/speedtest/speed_results_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/format_mbps.h"
#include "app/speedtest/speed_look.h"
#include "app/speedtest/speed_test_colours.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr int kHeader = 54;
constexpr int kRow = 62;
constexpr int kPadding = 20;

constexpr toolkit::ui::Glyph kDownload{0xf090};
constexpr toolkit::ui::Glyph kUpload{0xf09b};
constexpr toolkit::ui::Glyph kPing{0xe9e4};

}  // namespace

SpeedResultsCard::SpeedResultsCard(QWidget* parent) : QWidget(parent) {
  // 54 + 3 x 62 + 10 makes the card 250 high, with half a padding left under the last row.
  setFixedSize(kWidth, kHeader + 3 * kRow + kPadding / 2);
  // Gives values_ its three entries first, since showName and paintEvent index them without a
  // check.
  setResults(std::nullopt, std::nullopt, std::nullopt);
  showAppTexts(this, [this](const AppL10n&) {
    showName();
    update();
  });
}

void SpeedResultsCard::setResults(std::optional<double> downloadMbps, std::optional<double> uploadMbps,
                                  std::optional<int> pingMs) {
  values_ = {formatMbps(downloadMbps), formatMbps(uploadMbps), formatMilliseconds(pingMs)};
  showName();
  update();
}

void SpeedResultsCard::showName() {
  const AppL10n& texts = AppL10n::of(this);
  // Title and labels are translated, while the units and the order of the parts stay fixed.
  setAccessibleName(QStringLiteral("%1: %2 %3 Mbps, %4 %5 Mbps, %6 %7 ms")
                        .arg(texts.yourResults(), texts.download(), values_[0], texts.upload(), values_[1],
                             texts.ping(), values_[2]));
}

QPainterPath SpeedResultsCard::glass() const { return frostedGlass(rect(), 22); }

void SpeedResultsCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintFrostedGlass(painter, glass());
  const AppL10n& texts = AppL10n::of(this);

  const Qt::LayoutDirection direction = layoutDirection();
  // Mirrors within the card's full width: right to left, the badge at 20 to 42 lands at 248 to
  // 270.
  const auto at = [&](const QRectF& box) { return placed(box, width(), direction); };
  // Kept unmirrored because the title's box is measured from it: that box starts at 52, is 290 -
  // 42 - 10 - 20 = 218 wide, and is then mirrored itself. Measuring from the mirrored badge would
  // flip the offset twice.
  const QRectF badgeBox(kPadding, 18, 22, 22);
  const QRectF badge = at(badgeBox);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glowOf(speed_colours::ping, 0.18));
  painter.drawEllipse(badge);
  toolkit::ui::paintGlyph(painter, badge, toolkit::ui::glyphs::check, 15, speed_colours::ping);
  QFont header = homeFont(this, toolkit::ui::fonts::inter, 12, 700);
  // Spacing would break the joined letters of right-to-left scripts.
  if (layoutDirection() == Qt::LeftToRight) header.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  painter.setFont(header);
  painter.setPen(speed_colours::white(0.6));
  painter.drawText(at(QRectF(badgeBox.right() + 10, badgeBox.top(), width() - badgeBox.right() - 10 - kPadding,
                             badgeBox.height())),
                   placed(Qt::AlignLeft | Qt::AlignVCenter, direction), texts.yourResults().toUpper());

  const struct {
    toolkit::ui::Glyph icon;
    QColor colour;
    QString label;
    QString unit;
  } rows[] = {{kDownload, speed_colours::download, texts.download(), QStringLiteral("Mbps")},
              {kUpload, speed_colours::upload, texts.upload(), QStringLiteral("Mbps")},
              {kPing, speed_colours::ping, texts.ping(), QStringLiteral("ms")}};
  const QFont labelFont = homeFont(this, toolkit::ui::fonts::inter, 14, 500);
  const QFont valueFont = homeFont(this, toolkit::ui::fonts::inter, 24, 300);
  const QFont unitFont = homeFont(this, toolkit::ui::fonts::inter, 12, 500);
  for (int i = 0; i < 3; ++i) {
    // The rows start at 54, 116 and 178; the second and third have a divider on their top edge. It
    // is inset equally on both sides, so it needs no mirroring.
    const double top = kHeader + i * kRow;
    if (i > 0) {
      painter.setPen(QPen(speed_colours::white(0.06), 1));
      painter.drawLine(QPointF(kPadding, top), QPointF(width() - kPadding, top));
    }
    // Centres the icon in its row, 13 below the top. Dividing by 2.0 keeps the half pixel if kRow
    // becomes odd.
    const QRectF icon(kPadding, top + (kRow - 36) / 2.0, 36, 36);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glowOf(rows[i].colour, 0.16));
    painter.drawEllipse(at(icon));
    toolkit::ui::paintGlyph(painter, at(icon), rows[i].icon, 20, rows[i].colour);
    painter.setFont(labelFont);
    painter.setPen(speed_colours::white(0.7));
    painter.drawText(at(QRectF(icon.right() + 12, top, 120, kRow)), placed(Qt::AlignLeft | Qt::AlignVCenter, direction),
                     rows[i].label);

    // The value and its unit read left to right in every language.
    const double unitWidth = QFontMetricsF(unitFont).horizontalAdvance(rows[i].unit);
    const double valueWidth = QFontMetricsF(valueFont).horizontalAdvance(values_[i]);
    // The right edge of the value and unit together. Left to right it is 270, against the padding.
    // Right to left the pair starts at the left padding instead: a value 50 wide and a unit 30
    // wide end at 20 + 50 + 6 + 30 = 106, so the value spans 20 to 70 and the unit 76 to 106.
    const double end = direction == Qt::LeftToRight ? width() - kPadding : kPadding + valueWidth + 6 + unitWidth;
    // Being 4 shorter than the value's box from the same top, this one centres the unit 2 pixels
    // higher.
    const QRectF unitBox(end - unitWidth, top, unitWidth, kRow - 4);
    painter.setFont(unitFont);
    painter.setPen(speed_colours::white(0.4));
    painter.drawText(unitBox, Qt::AlignRight | Qt::AlignVCenter, rows[i].unit);
    painter.setFont(valueFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(unitBox.left() - 6 - valueWidth, top, valueWidth, kRow), Qt::AlignRight | Qt::AlignVCenter,
                     values_[i]);
  }
}

}  // namespace morvane
