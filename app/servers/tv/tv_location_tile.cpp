/*
 * Draws one location and turns a mouse click into one of two callbacks. Flag, load text and colour
 * are worked out from location_ on each call, so none of them is stored. heartRect() serves both
 * the painting and the hit test, which keeps the heart where it can be clicked. Nothing here
 * changes favourite_ after construction: a toggled heart shows once the owner builds a new tile.
 */
#include "app/servers/tv/tv_location_tile.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/components/tv_colours.h"
#include "app/components/tv_label.h"
#include "app/servers/tv/tv_location_look.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kHeartFilled{0xe87d};
constexpr toolkit::ui::Glyph kHeartOutlined{0xe87e};
constexpr int kPadding = 16;
constexpr int kFlagBox = 44;
constexpr int kHeartSize = 24;

QFont interFont(int pixelSize, QFont::Weight weight) {
  QFont font(toolkit::ui::fonts::inter);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

}  // namespace

TvLocationTile::TvLocationTile(ServerLocation location, bool favourite, std::function<void()> activate,
                               std::function<void()> toggleFavourite, QWidget* parent)
    : QWidget(parent),
      location_(std::move(location)),
      favourite_(favourite),
      activate_(std::move(activate)),
      toggleFavourite_(std::move(toggleFavourite)) {
  setAccessibleName(location_.countryName + QStringLiteral(", ") + loadText());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TvLocationTile::flag() const { return tvFlag(location_.country); }
QString TvLocationTile::loadText() const { return tvLoadText(loadPercent(location_)); }
QColor TvLocationTile::loadColour() const { return tvLoadColour(loadPercent(location_)); }

// The glyph's square with 4 pixels more on each side. At the hinted size of 260 by 84 it starts at
// x 216 and y 26 and is 32 wide and high.
QRect TvLocationTile::heartRect() const {
  return {width() - kPadding - kHeartSize - 4, (height() - kHeartSize) / 2 - 4, kHeartSize + 8, kHeartSize + 8};
}

QSize TvLocationTile::sizeHint() const { return {260, 84}; }

void TvLocationTile::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the tile does nothing, even when the press was inside it.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // Either may remove the tile with its grid: run it last.
  const auto action = heartRect().contains(event->position().toPoint()) ? toggleFavourite_ : activate_;
  // action is a copy, so it stays alive even when the call deletes the tile that held the
  // original.
  if (action) action();
}

void TvLocationTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintTvBox(painter, rect(), 16);
  QFont emoji(toolkit::ui::fonts::notoColorEmoji);
  emoji.setPixelSize(32);
  painter.setFont(emoji);
  painter.drawText(QRect(kPadding, 0, kFlagBox, height()), Qt::AlignCenter, flag());
  const int textLeft = kPadding + kFlagBox + 12;
  // At width 260 the text runs from 72 to 208, 8 short of the heart's left edge at 216. Longer
  // names are elided to these 136 pixels.
  const int textWidth = heartRect().left() - textLeft - 8;
  const QFont nameFont = interFont(18, QFont::DemiBold);
  painter.setFont(nameFont);
  painter.setPen(Qt::white);
  const QString name = QFontMetrics(nameFont).elidedText(location_.countryName, Qt::ElideRight, textWidth);
  painter.drawText(QRect(textLeft, height() / 2 - 26, textWidth, 26), Qt::AlignLeft | Qt::AlignVCenter, name);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(loadColour());
  painter.drawEllipse(QRectF(textLeft, height() / 2 + 8, 8, 8));
  painter.setFont(interFont(14, QFont::Normal));
  painter.setPen(tv_colours::kSecondaryText);
  painter.drawText(QRect(textLeft + 14, height() / 2 + 2, textWidth - 14, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   loadText());
  toolkit::ui::paintGlyph(painter, heartRect(), favourite_ ? kHeartFilled : kHeartOutlined, kHeartSize,
                          favourite_ ? tv_colours::kRed : tv_colours::kSecondaryText);
}

}  // namespace morvane

#include "moc_tv_location_tile.cpp"
