/*
 * Shows one location as a clickable card, partly with child widgets and partly with its own
 * painting. The layout places the latency badge, load gauge and star, and leaves a gap and a
 * stretch where paintEvent draws the flag and the text. New inputs go through setInputs to
 * showInputs, which updates the children and the accessible name and asks for a repaint. Geometry
 * is worked out left to right and mirrored for right-to-left layouts just before drawing.
 */
#include "app/servers/server_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "app/components/component_colours.h"
#include "app/servers/flag_badge_painter.h"
#include "app/servers/latency_badge.h"
#include "app/servers/load_gauge.h"
#include "app/servers/location_figures.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kStar{0xe838};
constexpr toolkit::ui::Glyph kStarOutline{0xe83a};
constexpr int kTilePadding = 12;
constexpr int kTileGap = 12;

}  // namespace

// A running probe wins over a known latency, so a tile with 42 ms that is being measured again
// reads "measuring latency".
QString serverTileName(const ServerTileInputs& inputs) {
  QString latency;
  if (inputs.probing) {
    latency = QStringLiteral("measuring latency");
  } else if (inputs.latencyMs) {
    latency = latencyText(*inputs.latencyMs);
  } else {
    latency = QStringLiteral("latency unknown");
  }
  return locationDisplayName(inputs.location) + QStringLiteral(", ") + latency;
}

ServerTile::ServerTile(ServerTileInputs inputs, std::function<void()> onChoose, std::function<void()> onStar,
                       QWidget* parent)
    : ButtonBase(parent),
      inputs_(std::move(inputs)),
      latency_(new LatencyBadge(this)),
      load_(new LoadGauge(0, this)),
      star_(new toolkit::ui::IconButton(kStarOutline, QStringLiteral("Favorite"), this)) {
  // With a fixed vertical policy the height is that of sizeHint, so a change of text size needs
  // updateGeometry to take effect.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  star_->setCheckable(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kTilePadding, 0, kTilePadding / 2, 0);
  row->setSpacing(0);
  // Room for the flag, which is painted and not a widget; it must agree with flagBox in
  // paintEvent.
  row->addSpacing(int(kFlagSize) + kTileGap);
  row->addStretch(1);
  row->addWidget(latency_, 0, Qt::AlignVCenter);
  row->addSpacing(kTileGap);
  row->addWidget(load_, 0, Qt::AlignVCenter);
  row->addSpacing(kTileGap / 3);
  row->addWidget(star_, 0, Qt::AlignVCenter);

  // Copies: the tile, and these functions with it, may go while they run.
  connect(this, &QAbstractButton::clicked, this, [onChoose = std::move(onChoose)] {
    if (const auto run = onChoose) run();
  });
  connect(star_, &QAbstractButton::clicked, this, [onStar = std::move(onStar)] {
    if (const auto run = onStar) run();
  });
  // The text height and the muted star colour come from the theme, so both are worked out again
  // here.
  new toolkit::ui::ThemeFollower(this, [this] {
    showStar();
    updateGeometry();
  });
  // Replaces the placeholder load of 0 and the outline star that the children were built with.
  showInputs();
}

void ServerTile::setInputs(ServerTileInputs inputs) {
  // Equal inputs cause no repaint and no new accessible name.
  if (inputs == inputs_) return;
  inputs_ = std::move(inputs);
  showInputs();
}

void ServerTile::showInputs() {
  latency_->setLatency(inputs_.latencyMs, inputs_.probing);
  load_->setPercent(loadPercent(inputs_.location));
  setAccessibleName(serverTileName(inputs_));
  showStar();
  update();
}

void ServerTile::showStar() {
  star_->setChecked(inputs_.isFavourite);
  star_->setGlyph(inputs_.isFavourite ? kStar : kStarOutline);
  star_->setColour(inputs_.isFavourite ? kStarColour : AppColors::of(this).textMuted);
}

QSize ServerTile::sizeHint() const {
  // Taller when the text is scaled up.
  const toolkit::ui::ThemeData& theme = toolkit::ui::themeOf(this);
  // The 2 is the gap that paintEvent leaves between the lines. The city line counts even when
  // there is no city, so tiles keep one height.
  const double text = QFontMetricsF(theme.text.titleSmall.font()).height() + 2 +
                      QFontMetricsF(theme.text.bodySmall.font()).height();
  // Text 44 high or less fits in kHeight; at 50 the hint becomes 50 + 24 = 74.
  return {320, std::max(kHeight, int(std::ceil(text)) + 2 * kTilePadding)};
}

void ServerTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  const toolkit::ui::ThemeData& theme = toolkit::ui::themeOf(this);
  // A pen 1 wide is centred on its path, so the half-pixel inset keeps the outline inside the
  // widget and sharp.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  painter.drawRoundedRect(card, kRadius, kRadius);
  toolkit::ui::paintStateLayer(painter, card, kRadius, colours.textPrimary, interaction());

  const QRect flagBox(kTilePadding, (height() - int(kFlagSize)) / 2, int(kFlagSize), int(kFlagSize));
  FlagBadgePainter{.country = inputs_.location.country, .fill = colours.surfaceAlt}.paint(
      painter, QStyle::visualRect(layoutDirection(), rect(), flagBox));

  // Between the flag and the latency, as laid out left to right.
  const int textStart = flagBox.right() + 1 + kTileGap;
  // The badge's geometry is already mirrored in a right-to-left layout; visualRect turns it back
  // so that it can be compared with textStart, which is 12 + 40 + 12 = 64.
  const int textEnd = QStyle::visualRect(layoutDirection(), rect(), latency_->geometry()).left() - kTileGap;
  // A narrow tile can put the end before the start; the width then stops at 0.
  const QRect textBox = QStyle::visualRect(layoutDirection(), rect(),
                                           QRect(textStart, 0, std::max(0, textEnd - textStart), height()));
  const QFont titleFont = theme.text.titleSmall.font();
  const QFont cityFont = theme.text.bodySmall.font();
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF cityMetrics(cityFont);
  const bool hasCity = inputs_.location.city.has_value();
  // Without a city the block is the title line alone, so the country is centred vertically.
  const double blockHeight = titleMetrics.height() + (hasCity ? 2 + cityMetrics.height() : 0);
  const double top = (height() - blockHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(colours.textPrimary);
  painter.drawText(QRectF(textBox.left(), top, textBox.width(), titleMetrics.height()),
                   Qt::AlignLeading | Qt::AlignVCenter,
                   titleMetrics.elidedText(inputs_.location.countryName, Qt::ElideRight, textBox.width()));
  if (hasCity) {
    painter.setFont(cityFont);
    painter.setPen(colours.textSecondary);
    painter.drawText(QRectF(textBox.left(), top + titleMetrics.height() + 2, textBox.width(), cityMetrics.height()),
                     Qt::AlignLeading | Qt::AlignVCenter,
                     cityMetrics.elidedText(*inputs_.location.city, Qt::ElideRight, textBox.width()));
  }
  // Drawn last, over the content, and 1 further in so that it does not cover the border.
  if (showsFocusRing()) toolkit::ui::paintFocusRing(painter, card.adjusted(1, 1, -1, -1), kRadius, component_colours::accent);
}

}  // namespace morvane

#include "moc_server_tile.cpp"
