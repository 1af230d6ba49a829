/*
 * Draws a list row and places its trailing widget, with the measures taken from the theme's
 * list-row style on each use. The setters store a value and ask for a repaint, and also for a new
 * layout when the size hint depends on it. Glyph, texts and trailing widget are placed as if the
 * layout ran left to right and are then mirrored with QStyle::visualRect. The trailing widget is a
 * real child that paints itself, so its geometry must be set again whenever the width, height or
 * direction changes.
 */
#include "toolkit/ui/controls/list_row.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>

#include "toolkit/ui/controls/disabled_opacity.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr double kRowGlyphSize = 24;
constexpr double kGap = 16;
constexpr double kTwoLineHeight = 72;
constexpr double kRowDefaultWidth = 320;

}  // namespace

ListRow::ListRow(const QString& title, QWidget* parent) : ButtonBase(parent) {
  setText(title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ListRow::setTitle(const QString& title) {
  setText(title);
  update();
}

void ListRow::setSubtitle(const QString& subtitle) {
  subtitle_ = subtitle;
  // The subtitle also decides the row's height in sizeHint(), so this setter calls
  // updateGeometry(), which setTitle() can do without.
  setAccessibleDescription(subtitle);
  updateGeometry();
  update();
}

void ListRow::setLeadingGlyph(Glyph glyph) {
  leading_ = glyph;
  update();
}

void ListRow::setTrailing(QWidget* widget) {
  if (widget == trailing_) return;
  // Deleting the old widget clears the QPointer. A trailing widget destroyed elsewhere clears it
  // too, and the row then lays out as if it had none.
  delete trailing_;
  trailing_ = widget;
  if (trailing_) {
    trailing_->setParent(this);
    // A child given to a parent that is already visible stays hidden until it is shown.
    trailing_->show();
  }
  layoutTrailing();
  updateGeometry();
}

void ListRow::setActivatable(bool activatable) {
  activatable_ = activatable;
  setFocusPolicy(activatable ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(activatable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setAttribute(Qt::WA_Hover, activatable);
  update();
}

void ListRow::setGlyphColour(const QColor& colour) {
  glyphColour_ = colour;
  update();
}

void ListRow::setTitleColour(const QColor& colour) {
  titleColour_ = colour;
  update();
}

// The tallest need wins: the style's minimum, 72 with a subtitle, or the trailing widget's hint. A
// trailing widget 80 high gives 80 even with a subtitle. Rounding up keeps a fractional height
// from being cut off.
QSize ListRow::sizeHint() const {
  const ListRowStyle& style = themeOf(this).listRow;
  double height = style.minHeight;
  if (!subtitle_.isEmpty()) height = std::max(height, kTwoLineHeight);
  if (trailing_) height = std::max(height, double(trailing_->sizeHint().height()));
  return QSize(int(kRowDefaultWidth), int(std::ceil(height)));
}

QSize ListRow::minimumSizeHint() const { return {120, sizeHint().height()}; }

double ListRow::textStart() const {
  const double start = themeOf(this).listRow.contentPadding.left();
  return leading_.isNull() ? start : start + kRowGlyphSize + kGap;
}

// Where the text must stop, before mirroring. With a width of 320, a right padding of 24 and a
// trailing widget 40 wide, that is 320 - 24 - 40 - 16 = 240.
double ListRow::textEnd() const {
  const double end = width() - themeOf(this).listRow.contentPadding.right();
  return trailing_ ? end - trailing_->sizeHint().width() - kGap : end;
}

void ListRow::layoutTrailing() {
  if (!trailing_) return;
  const QSize hint = trailing_->sizeHint();
  const double end = width() - themeOf(this).listRow.contentPadding.right();
  const QRect place(int(std::lround(end - hint.width())), (height() - hint.height()) / 2,
                    hint.width(), hint.height());
  // Mirrors the place within the row: a widget 40 wide at x 256 in a row of 320 moves to x 24 in
  // right-to-left layouts.
  trailing_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), place));
}

bool ListRow::event(QEvent* event) {
  // A change of direction brings no resize, so the trailing widget has to be moved here.
  if (event->type() == QEvent::LayoutDirectionChange) layoutTrailing();
  return ButtonBase::event(event);
}

bool ListRow::hitButton(const QPoint& position) const {
  // QAbstractButton asks this before it starts a press, so a row that is not activatable never
  // goes down or clicks from the mouse.
  return activatable_ && ButtonBase::hitButton(position);
}

void ListRow::keyPressEvent(QKeyEvent* event) {
  if (!activatable_ && isActivationKey(event->key())) {
    // Ignoring the key lets it travel on to the parent instead of clicking the row.
    event->ignore();
    return;
  }
  ButtonBase::keyPressEvent(event);
}

void ListRow::resizeEvent(QResizeEvent* event) {
  layoutTrailing();
  ButtonBase::resizeEvent(event);
}

void ListRow::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const ListRowStyle& style = theme.listRow;
  const Qt::LayoutDirection direction = layoutDirection();
  const QRect all = rect();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (style.tileColour.alpha() > 0) painter.fillRect(all, style.tileColour);
  if (activatable_) paintStateLayer(painter, all, 0, theme.colours.onSurface, interaction());
  // Set after the tile and the state layer, so those keep their full strength and only what is
  // drawn from here on fades.
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);

  if (!leading_.isNull()) {
    const QRectF box(style.contentPadding.left(), (height() - kRowGlyphSize) / 2, kRowGlyphSize,
                     kRowGlyphSize);
    paintGlyph(painter, QStyle::visualRect(direction, all, box.toRect()), leading_, kRowGlyphSize,
               glyphColour_.isValid() ? glyphColour_ : style.iconColour);
  }

  const double start = textStart();
  // In a narrow row the start can lie beyond the end; the text then gets no width rather than a
  // negative one.
  const double textWidth = std::max(0.0, textEnd() - start);
  const Qt::Alignment align =
      Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  const QFont titleFont = theme.text.bodyLarge.font();
  const QFontMetricsF titleMetrics(titleFont);
  const QColor titleColour = titleColour_.isValid() ? titleColour_ : style.textColour;
  if (subtitle_.isEmpty()) {
    const QRect box = QRectF(start, 0, textWidth, height()).toRect();
    painter.setFont(titleFont);
    painter.setPen(titleColour);
    painter.drawText(QStyle::visualRect(direction, all, box), align | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
  } else {
    const TextStyle& subtitleStyle = theme.text.bodyMedium;
    const QFont subtitleFont = subtitleStyle.font();
    const QFontMetricsF subtitleMetrics(subtitleFont);
    const double block = titleMetrics.height() + subtitleMetrics.height();
    // Centres both lines as one block. In a row 72 high with lines of 24 and 20, the block is 44,
    // the title starts at 14 and the subtitle at 38.
    const double top = (height() - block) / 2;
    const QRect titleBox = QRectF(start, top, textWidth, titleMetrics.height()).toRect();
    const QRect subtitleBox =
        QRectF(start, top + titleMetrics.height(), textWidth, subtitleMetrics.height()).toRect();
    painter.setFont(titleFont);
    painter.setPen(titleColour);
    painter.drawText(QStyle::visualRect(direction, all, titleBox), align | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(subtitleFont);
    painter.setPen(theme.colours.onSurfaceVariant);
    painter.drawText(QStyle::visualRect(direction, all, subtitleBox), align | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, textWidth));
  }

  if (activatable_ && showsFocusRing()) {
    paintFocusRing(painter, all, 4, theme.colours.secondary);
  }
}

}  // namespace toolkit::ui

#include "moc_list_row.cpp"
