/*
 * Paints a pill-shaped button in one of two looks, connected or not, and hides it when there is no
 * look. setLook() stores the look, sets the visibility and asks for a repaint; paintEvent()
 * derives its colours and layout from the stored look. Positions are worked out left to right and
 * mirrored at the end for right-to-left layouts.
 */
#include "app/connection/home/location_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "app/components/component_colours.h"
#include "app/connection/home/home_glyphs.h"
#include "app/connection/home/home_text.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kLocationPadding = 20;
constexpr double kLocationGlyph = 22;
constexpr double kLocationGap = 12;
const QString kBadge = QStringLiteral("Nimbrel Protocol");

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

}  // namespace

LocationCard::LocationCard(std::function<void()> onTap, QWidget* parent) : ButtonBase(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // onTap is called without a check, so it must hold a function.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  hide();
}

void LocationCard::setLook(const std::optional<LocationCardLook>& look) {
  look_ = look;
  setVisible(look.has_value());
  if (look) {
    setText(look->text);
    // The badge is only painted, so assistive tools learn of it from the description; it is
    // emptied again when the connection is gone.
    setAccessibleDescription(look->connected ? kBadge : QString());
  }
  update();
}

QSize LocationCard::sizeHint() const { return {320, kHeight}; }

void LocationCard::paintEvent(QPaintEvent*) {
  if (!look_) return;
  QPainter painter(this);
  // The label's leading alignment follows the painter's direction, which has to be set apart from
  // the mirroring of the boxes.
  painter.setLayoutDirection(layoutDirection());
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColors colours = AppColors::of(this);
  // Half a pixel in on each side, so the 1-pixel outline lands on whole pixels and is not cut off:
  // 320 by 56 becomes 319 by 55.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = pill.height() / 2;
  const QColor green = home_colours::kGreen;
  const QColor icon = look_->connected ? green : colours.textMuted;
  const QColor label = look_->connected ? green : colours.textSecondary;
  const QColor outline = look_->connected ? withAlpha(green, 0.25) : colours.border;
  const QColor arrow = look_->connected ? withAlpha(green, 0.5) : colours.border;

  QPainterPath shape;
  shape.addRoundedRect(pill, radius, radius);
  painter.fillPath(shape, colours.surface);
  // Between the fill and the outline, so the tint does not cover the border.
  toolkit::ui::paintStateLayer(painter, pill, radius, label, interaction());
  painter.setPen(QPen(outline, 1));
  painter.drawPath(shape);

  const Qt::LayoutDirection direction = layoutDirection();
  // Mirrors a box within the card for right-to-left: in a width of 320, a box 22 wide at x 20
  // moves to 278.
  const auto place = [&](const QRectF& box) { return QStyle::visualRect(direction, rect(), box.toAlignedRect()); };
  toolkit::ui::paintGlyph(painter, place(QRectF(kLocationPadding, 0, kLocationGlyph, height())), home_glyphs::globe,
                          kLocationGlyph, icon);
  toolkit::ui::paintGlyph(painter,
                          place(QRectF(width() - kLocationPadding - kLocationGlyph, 0, kLocationGlyph, height())),
                          home_glyphs::chevronRight, kLocationGlyph, arrow, direction == Qt::RightToLeft);

  // The right edge left for content; at a width of 320 it is 266. The badge, when shown, moves it
  // further in.
  double end = width() - kLocationPadding - kLocationGlyph - kLocationGap;
  if (look_->connected) {
    const QFont badgeFont = homeFont(this, toolkit::ui::fonts::inter, 11, 600);
    const double badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(kBadge) + 16;
    const QRectF badge(end - badgeWidth, (height() - 22) / 2.0, badgeWidth, 22);
    const QRect shownBadge = place(badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(green, 0.12));
    painter.drawRoundedRect(shownBadge, 11, 11);
    painter.setFont(badgeFont);
    painter.setPen(green);
    painter.drawText(shownBadge, Qt::AlignCenter, kBadge);
    end = badge.left() - kLocationGap;
  }
  const double start = kLocationPadding + kLocationGlyph + kLocationGap;
  // Never narrower than zero, even where the badge takes up the whole room. At a width of 320
  // without a badge the text runs from 54 to 266.
  const QRect textBox = place(QRectF(start, 0, std::max(0.0, end - start), height()));
  const QFont font = homeFont(this, toolkit::ui::fonts::inter, 15, 600);
  painter.setFont(font);
  painter.setPen(label);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading,
                   QFontMetricsF(font).elidedText(look_->text, Qt::ElideRight, textBox.width()));
  if (interaction().keyboardFocused) {
    toolkit::ui::paintFocusRing(painter, pill.adjusted(2, 2, -2, -2), radius - 2, component_colours::accent);
  }
}

}  // namespace morvane

#include "moc_location_card.cpp"
