/*
 * Shows a latency figure, a dash or a spinner, depending on the two values that setLatency stores.
 * Probing goes before the figure: while it lasts, the text is empty, the size is the spinner's and
 * paintEvent leaves the drawing to the child. Text, colour and size are worked out from the stored
 * values on demand, so setLatency only has to announce the change.
 */
#include "app/servers/latency_badge.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

#include "app/servers/location_figures.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kWifi{0xe63e};
constexpr double kBadgeGap = 4;

}  // namespace

LatencyBadge::LatencyBadge(QWidget* parent) : QWidget(parent), spinner_(new toolkit::ui::CircularProgress(this)) {
  spinner_->setStrokeWidth(2);
  spinner_->setFixedSize(kSpinnerSize, kSpinnerSize);
  spinner_->hide();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LatencyBadge::setLatency(std::optional<int> milliseconds, bool probing) {
  // An unchanged value causes no new layout or repaint.
  if (milliseconds == latency_ && probing == probing_) return;
  latency_ = milliseconds;
  probing_ = probing;
  spinner_->setVisible(probing_);
  // The size hint depends on both values and the size policy is fixed, so the layout has to ask
  // for it again.
  updateGeometry();
  update();
}

QString LatencyBadge::text() const {
  if (probing_) return {};
  return latency_ ? latencyText(*latency_) : kUnknown;
}

QColor LatencyBadge::textColour() const {
  return latency_ && !probing_ ? latencyColour(*latency_) : AppColors::of(this).textMuted;
}

QFont LatencyBadge::textFont() const {
  toolkit::ui::TextStyle style = toolkit::ui::themeOf(this).text.labelMedium;
  style.weight = 600;
  return style.font();
}

QSize LatencyBadge::sizeHint() const {
  if (probing_) return {kSpinnerSize, kHeight};
  const double textWidth = QFontMetricsF(textFont()).horizontalAdvance(text());
  const double glyphWidth = latency_ ? kGlyphSize + kBadgeGap : 0;
  // Rounded up so that the text is not cut: 14 + 4 for the glyph and 35.2 for the text make 53.2,
  // so 54.
  return {int(std::ceil(glyphWidth + textWidth)), kHeight};
}

void LatencyBadge::resizeEvent(QResizeEvent*) {
  const QRect box(0, (height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
  // Mirrors the box for right-to-left layouts: in a 54 wide badge the spinner moves from x = 0 to
  // x = 40.
  spinner_->move(QStyle::visualRect(layoutDirection(), rect(), box).topLeft());
}

void LatencyBadge::paintEvent(QPaintEvent*) {
  // The spinner, a child, draws itself.
  if (probing_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = textColour();
  double textStart = 0;
  if (latency_) {
    const QRect glyphBox(0, 0, int(kGlyphSize), height());
    toolkit::ui::paintGlyph(painter, QStyle::visualRect(layoutDirection(), rect(), glyphBox), kWifi, kGlyphSize,
                            colour);
    textStart = kGlyphSize + kBadgeGap;
  }
  const QRect textBox(int(textStart), 0, width() - int(textStart), height());
  painter.setFont(textFont());
  painter.setPen(colour);
  painter.drawText(QStyle::visualRect(layoutDirection(), rect(), textBox), Qt::AlignVCenter | Qt::AlignLeading,
                   text());
}

}  // namespace morvane

#include "moc_latency_badge.cpp"
