/*
 * Builds and paints the traffic card: an optional wave above a row of three figures divided by
 * thin lines. setFigures is the one entry for data; it shows or hides the wave and hands each item
 * its text, and each item repaints itself. Colours from the theme are looked up during painting,
 * so no copy of them has to be refreshed.
 */
#include "app/connection/home/traffic_stats.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/connection/home/home_glyphs.h"
#include "app/connection/home/home_text.h"
#include "app/connection/visuals/traffic_wave.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kStatCircle = 32;
constexpr double kStatGlyph = 18;
constexpr double kValueSize = 15;
constexpr double kCaptionSize = 10;
constexpr double kStatRadius = 20;

// The 1 x 36 line between two figures.
class Separator final : public QWidget {
 public:
  explicit Separator(QWidget* parent) : QWidget(parent) { setFixedSize(1, 36); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::of(this).border);
  }
};

}  // namespace

// The width may grow so that the items share the card evenly, while the height stays at what
// sizeHint computes from the fonts.
TrafficStatItem::TrafficStatItem(toolkit::ui::Glyph icon, QString caption, QColor accent, QWidget* parent)
    : QWidget(parent), icon_(icon), caption_(std::move(caption)), accent_(accent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TrafficStatItem::setValue(const QString& value) {
  value_ = value;
  // The text is painted by hand, so the caption and value are also joined into an accessible name,
  // such as "UPLOAD 1.5KB".
  setAccessibleName(caption_ + QLatin1Char(' ') + value_);
  update();
}

QSize TrafficStatItem::sizeHint() const {
  const QFontMetricsF value(homeFont(this, toolkit::ui::fonts::jetBrainsMono, kValueSize, 700));
  const QFontMetricsF caption(homeFont(this, toolkit::ui::fonts::inter, kCaptionSize, 600));
  // The sum follows the vertical steps of paintEvent: circle, gap of 8, value, gap of 4, caption,
  // then 8 spare below. A change to one of the two must be made in the other, or the caption is
  // cut off.
  return {90, int(std::ceil(kStatCircle + 8 + value.height() + 4 + caption.height() + 8))};
}

void TrafficStatItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  // Centred across the width: an item 90 wide puts the 32 wide circle at x = 29.
  const QRectF circle((width() - kStatCircle) / 2, 0, kStatCircle, kStatCircle);
  QColor tint = accent_;
  tint.setAlphaF(0.14);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawEllipse(circle);
  toolkit::ui::paintGlyph(painter, circle, icon_, kStatGlyph, accent_);

  const QFont valueFont = homeFont(this, toolkit::ui::fonts::jetBrainsMono, kValueSize, 700);
  const double valueHeight = QFontMetricsF(valueFont).height();
  paintGlowingText(painter, QRectF(0, kStatCircle + 8, width(), valueHeight), value_, valueFont, accent_, 4);

  const QFont captionFont = homeFont(this, toolkit::ui::fonts::inter, kCaptionSize, 600);
  painter.setFont(captionFont);
  painter.setPen(colours.textMuted);
  // The caption starts below the measured height of the value, not at a fixed offset, so the two
  // keep their gap with other font metrics.
  painter.drawText(QRectF(0, kStatCircle + 8 + valueHeight + 4, width(), QFontMetricsF(captionFont).height()),
                   Qt::AlignCenter, caption_);
}

TrafficStats::TrafficStats(QWidget* parent) : QWidget(parent), wave_(new TrafficWave(this)) {
  // The order here is the order on screen, and setFigures relies on it when it addresses the items
  // by index.
  items_ = {new TrafficStatItem(home_glyphs::arrowUp, QStringLiteral("UPLOAD"), home_colours::kCyan, this),
            new TrafficStatItem(home_glyphs::arrowDown, QStringLiteral("DOWNLOAD"), home_colours::kGreen, this),
            new TrafficStatItem(home_glyphs::speedometer, QStringLiteral("LATENCY"), home_colours::kAmber, this)};
  auto* row = new QHBoxLayout;
  row->setContentsMargins(12, 16, 12, 8);
  row->setSpacing(0);
  for (size_t i = 0; i < items_.size(); ++i) {
    // A line goes in before each item but the first, which gives two lines for three items. Only
    // the items have a stretch, so they take all the spare width in equal parts.
    if (i > 0) row->addWidget(new Separator(this), 0, Qt::AlignVCenter);
    row->addWidget(items_[i], 1);
  }
  auto* column = new QVBoxLayout(this);
  // The wave stays clear of the rounded corners.
  column->setContentsMargins(int(kStatRadius) / 2, 12, int(kStatRadius) / 2, 1);
  column->setSpacing(0);
  column->addWidget(wave_);
  column->addLayout(row);
  wave_->hide();
  // The items are created without a value, so the disconnected figures fill them before the card
  // is first shown.
  setFigures(trafficFigures(VpnDisconnected{}));
}

void TrafficStats::setFigures(const TrafficFigures& figures) {
  wave_->setVisible(figures.waveAmplitude.has_value());
  // Without an amplitude the wave is hidden and its last setting is left as it is.
  if (figures.waveAmplitude) wave_->setAmplitude(*figures.waveAmplitude);
  items_[0]->setValue(figures.upload);
  items_[1]->setValue(figures.download);
  items_[2]->setValue(figures.latency);
}

void TrafficStats::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  // Moving the edges in by half a pixel puts the 1 px border on pixel centres, so it stays sharp
  // and inside the widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  painter.drawRoundedRect(card, kStatRadius, kStatRadius);
}

}  // namespace morvane
