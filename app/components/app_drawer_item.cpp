/*
 * Lays out, paints and runs one row of the side drawer. The constructor hands the label to the
 * button base and ties the action to its clicked signal, so mouse and keyboard take the same path.
 * sizeHint and paintEvent share the paddings and labelFont, which reads the text scale afresh on
 * each call; a change to the layout in one has to be made in the other.
 */
#include "app/components/app_drawer_item.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

#include "app/components/component_colours.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr double kPadding = 16;
constexpr double kItemGap = 16;

QFont labelFont(const QWidget* widget) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(widget);
  QFont font(toolkit::ui::fonts::inter);
  // At a text scale of 1.5 the size 15 becomes 22.5 and rounds to 23. Qt refuses pixel sizes below
  // 1, hence the lower bound.
  font.setPixelSize(std::max(1, int(std::lround(AppDrawerItem::kLabelSize * (host ? host->textScale() : 1)))));
  return font;
}

}  // namespace

AppDrawerItem::AppDrawerItem(toolkit::ui::Glyph icon, const QString& label, std::function<void()> onTap,
                             bool destructive, QWidget* parent)
    : ButtonBase(parent), icon_(icon), destructive_(destructive) {
  setText(label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    // A copy: the entry, and this function with it, may go while it runs.
    if (const auto run = onTap) run();
  });
}

QSize AppDrawerItem::sizeHint() const {
  const QFontMetricsF metrics(labelFont(this));
  // The fixed part is 32 + 22 + 16 = 70; the label's advance comes on top, rounded up so that a
  // fractional width doesn't cost the label its last letter.
  const double width = 2 * kPadding + kGlyphSize + kItemGap + metrics.horizontalAdvance(text());
  return {int(std::ceil(width)), int(kHeight)};
}

void AppDrawerItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setLayoutDirection(layoutDirection());
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  const QColor glyphColour = destructive_ ? component_colours::danger : colours.textSecondary;
  const QColor labelColour = destructive_ ? component_colours::danger : colours.textPrimary;
  const QRectF row(rect());
  toolkit::ui::paintStateLayer(painter, row, 0, labelColour, interaction());

  // Both boxes are worked out left to right and then mirrored by visualRect for right-to-left
  // layouts. In a row 320 wide the text starts at 54 and gets 250.
  const QRectF glyphBox(kPadding, 0, kGlyphSize, row.height());
  const double textStart = kPadding + kGlyphSize + kItemGap;
  const QRectF textBox(textStart, 0, row.width() - textStart - kPadding, row.height());
  const QRect shownGlyph = QStyle::visualRect(layoutDirection(), rect(), glyphBox.toAlignedRect());
  const QRect shownText = QStyle::visualRect(layoutDirection(), rect(), textBox.toAlignedRect());
  toolkit::ui::paintGlyph(painter, shownGlyph, icon_, kGlyphSize, glyphColour);

  const QFont font = labelFont(this);
  painter.setFont(font);
  painter.setPen(labelColour);
  const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, shownText.width());
  painter.drawText(shownText, Qt::AlignVCenter | Qt::AlignLeading, shown);
  if (interaction().keyboardFocused) {
    toolkit::ui::paintFocusRing(painter, row.adjusted(2, 2, -2, -2), 8, component_colours::accent);
  }
}

}  // namespace morvane

#include "moc_app_drawer_item.cpp"
