/*
 * Paints the card and the glyph used in the settings lists, and holds a switch still until its
 * owner moves it. Both painted widgets look up the app's colours inside paintEvent, so a repaint
 * is enough to pick up a new theme.
 */
#include "app/settings/settings_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/accessible_controls.h"

namespace morvane {

SettingsCard::SettingsCard(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
  auto* layout = new QVBoxLayout(this);
  // Keeps the content clear of the border line painted at the card's edge.
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(content_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsCard::paintEvent(QPaintEvent*) {
  const AppColors colours = AppColors::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  // Half a pixel inwards puts the one-pixel pen on pixel centres: at width 100 the line runs from
  // 0.5 to 99.5 and stays sharp and inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), settings_look::kCardRadius,
                          settings_look::kCardRadius);
}

GlyphMark::GlyphMark(toolkit::ui::Glyph glyph, double size, QColor colour, bool followsReading, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), colour_(colour), followsReading_(followsReading) {
  // Clicks pass through to the row the glyph sits on.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  toolkit::ui::markDecorative(this);
}

// Leaves two pixels on each side of the glyph: size 20 asks for 24 by 24.
QSize GlyphMark::sizeHint() const { return QSizeF(size_ + 4, size_ + 4).toSize(); }

void GlyphMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = colour_.isValid() ? colour_ : AppColors::of(this).textSecondary;
  toolkit::ui::paintGlyph(painter, rect(), glyph_, size_, colour,
                          followsReading_ && layoutDirection() == Qt::RightToLeft);
}

HeldSwitch::HeldSwitch(QWidget* parent) : Switch(parent) {}

// The base version, which would flip the switch, is deliberately not called, so the checked state
// stays and only the request goes out.
void HeldSwitch::nextCheckState() { emit changeRequested(!isChecked()); }

}  // namespace morvane

#include "moc_settings_card.cpp"
