/*
 * Supplies the widgets gallery pages are put together from: themed text, a titled card, a glyph,
 * and a control stacked over the name of its state. Text roles and glyph colours are stored as
 * pointers to members of the theme's structs and resolved through themeOf(this) when needed, so a
 * widget remembers which entry it uses, not that entry's value. The card and the glyph read the
 * theme while painting; the text widget instead copies it into its font and palette from a
 * ThemeFollower callback.
 */
#include "toolkit/ui/gallery/gallery_widgets.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/ui/controls/accessible_controls.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

Caption::Caption(const QString& text, TextStyle TextRoles::*role, QWidget* parent)
    : QLabel(text, parent), role_(role) {
  new ThemeFollower(this, [this] { followTheme(); });
  alignToStart();
}

void Caption::changeEvent(QEvent* event) {
  // alignToStart() stores a fixed side, so a flipped layout needs it worked out again.
  if (event->type() == QEvent::LayoutDirectionChange) alignToStart();
  QLabel::changeEvent(event);
}

void Caption::alignToStart() {
  // The start edge of the layout, not of the text's own script.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // AlignAbsolute stops Qt from mirroring the side a second time; without it, AlignRight could end
  // up drawn at the left.
  setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void Caption::followTheme() {
  const TextStyle& style = themeOf(this).text.*role_;
  const QFont font = style.font();
  // setFont and setPalette send change events to the widget, so each is called only when the value
  // differs.
  if (font != this->font()) setFont(font);
  if (palette().color(QPalette::WindowText) != style.colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, style.colour);
    setPalette(colours);
  }
}

GallerySection::GallerySection(const QString& title, QWidget* parent)
    : QWidget(parent), content_(new QVBoxLayout) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 20);
  layout->setSpacing(12);
  // Created without a parent: the layout gives the title to this section, which then deletes it.
  // addLayout below does the same for content_.
  layout->addWidget(new Caption(title, &TextRoles::titleMedium));
  content_->setSpacing(12);
  layout->addLayout(content_);
}

void GallerySection::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(theme.colours.surface);
  painter.setPen(QPen(theme.divider.colour, theme.divider.thickness));
  // A pen is centred on the path it draws, so half of it would be clipped at the widget's edge. A
  // thickness of 1 moves each side in by 0.5.
  const double inset = theme.divider.thickness / 2;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 16, 16);
}

GlyphView::GlyphView(Glyph glyph, double size, QColor ColourScheme::*colour, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), colour_(colour) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  markDecorative(this);
}

QSize GlyphView::sizeHint() const {
  // Rounds up so that a fractional glyph is not cut off: 18.5 gives a side of 19, which the Fixed
  // policy then holds.
  const int side = int(std::ceil(size_));
  return {side, side};
}

void GlyphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGlyph(painter, rect(), glyph_, size_, themeOf(this).colours.*colour_);
}

QWidget* labelled(QWidget* control, const QString& state) {
  auto* cell = new QWidget;
  auto* layout = new QVBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // Adding the control makes the cell its parent; the cell itself has none until the caller places
  // it.
  layout->addWidget(control, 0, Qt::AlignHCenter);
  layout->addWidget(new Caption(state, &TextRoles::labelSmall), 0, Qt::AlignHCenter);
  return cell;
}

}  // namespace toolkit::ui

#include "moc_gallery_widgets.cpp"
