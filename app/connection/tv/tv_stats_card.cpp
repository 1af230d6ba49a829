/*
 * Paints three figures as equal columns, each an icon over a value over a caption. showState turns
 * a connection state into ready-made strings, stores them and asks for a repaint; paintEvent then
 * builds its items afresh from those strings, so a new state has to go through showState to be
 * seen.
 */
#include "app/connection/tv/tv_stats_card.h"

#include <QPainter>

#include "app/components/tv_colours.h"
#include "app/components/tv_label.h"
#include "app/connection/tv/tv_glyphs.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

struct TvStatItem {
  QString caption;
  toolkit::ui::Glyph icon;
  QString value;
  QColor accent;
};

QFont interFont(int pixelSize, QFont::Weight weight) {
  QFont font(toolkit::ui::fonts::inter);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The rows fill 92 pixels: icon 0 to 32, value 38 to 68, caption 70 to 92. paintEvent centres the
// columns using that same 92, so a change to a row's height has to be made there too.
void paintItem(QPainter& painter, const QRectF& box, const TvStatItem& item) {
  toolkit::ui::paintGlyph(painter, QRectF(box.left(), box.top(), box.width(), 32), item.icon, 28, item.accent);
  painter.setPen(Qt::white);
  painter.setFont(interFont(22, QFont::DemiBold));
  painter.drawText(QRectF(box.left(), box.top() + 38, box.width(), 30), Qt::AlignCenter, item.value);
  painter.setPen(tv_colours::kSecondaryText);
  painter.setFont(interFont(16, QFont::Normal));
  painter.drawText(QRectF(box.left(), box.top() + 70, box.width(), 22), Qt::AlignCenter, item.caption);
}

}  // namespace

TvStatsCard::TvStatsCard(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Gives the figures and the accessible name their values before the first paint.
  showState(VpnDisconnected{});
}

void TvStatsCard::showState(const VpnState& state) {
  figures_ = tvStatFigures(state);
  setAccessibleName(QStringLiteral("Upload %1, Download %2, Ping %3")
                        .arg(figures_.upload, figures_.download, figures_.ping));
  update();
}

QSize TvStatsCard::sizeHint() const { return {420, 140}; }

void TvStatsCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintTvBox(painter, rect(), 20);
  const std::array<TvStatItem, 3> items{{
      {QStringLiteral("Upload"), tv_glyphs::upload, figures_.upload, tv_colours::kBlue},
      {QStringLiteral("Download"), tv_glyphs::download, figures_.download, tv_colours::kGreen},
      {QStringLiteral("Ping"), tv_glyphs::speedometer, figures_.ping, tv_colours::kAmber},
  }};
  const double third = width() / 3.0;
  // At the hinted 420 x 140 each column is 140 wide and starts at y 24, while the dividers run
  // from 42 to 98.
  const double top = (height() - 92) / 2.0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    paintItem(painter, QRectF(third * double(i), top, third, 92), items[i]);
    // A divider stands on its column's left edge, so the first column has none.
    if (i == 0) continue;
    painter.fillRect(QRectF(third * double(i), (height() - 56) / 2.0, 1, 56), tv_colours::kCardOutline);
  }
}

}  // namespace morvane

#include "moc_tv_stats_card.cpp"
