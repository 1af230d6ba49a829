/*
 * Shows a row of equal tabs and tracks the current, hovered and pressed one by index, with -1 for
 * none. Clicks and keys go through chooseTab, which selects by way of setCurrentIndex and then
 * reports a user choice. The indicator is kept apart from the selection: it runs between two
 * stored positions by an animated fraction, or an outside caller places it directly. Hit testing
 * and painting both take their geometry from a TabStrip built on demand, so they agree.
 */
#include "toolkit/ui/controls/tab_bar.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/accessible_controls.h"
#include "toolkit/ui/focus/directional_focus.h"
#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr std::chrono::milliseconds kSlideDuration{300};
constexpr double kHeight = 48;
constexpr double kLabelPadding = 16;

}  // namespace

TabBar::TabBar(QWidget* parent) : QWidget(parent), indicator_(this, kSlideDuration) {
  installControlsAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  // The bar takes the arrow keys itself and hands on those it has no tab for.
  DirectionalFocus::setOptedOut(this);
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  indicator_.setValue(1);
}

void TabBar::setTabs(const QStringList& labels) {
  labels_ = labels;
  // Keeps the selected index where it still fits: 4 becomes 2 when three labels arrive, and -1
  // becomes 0 once there are tabs. currentChanged is not emitted for this.
  current_ = labels_.isEmpty() ? -1 : std::clamp(current_, 0, int(labels_.size()) - 1);
  indicator_.setValue(1);
  indicatorFrom_ = indicatorTo_ = std::max(current_, 0);
  updateGeometry();
  update();
  QAccessibleEvent event(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void TabBar::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  // Must be read before indicatorTo_ and the animation change, as it is computed from them. A
  // slide from 0 to 2 that is interrupted at 1.2 then continues from 1.2 without a jump.
  indicatorFrom_ = indicatorPosition();
  indicatorTo_ = index;
  if (isVisible()) {
    indicator_.setValue(0);
    indicator_.forward();
  } else {
    indicator_.setValue(1);
  }
  update();
  announceCurrent();
  emit currentChanged(index);
}

void TabBar::chooseTab(int index) {
  if (index < 0 || index >= count()) return;
  // Does nothing when the tab is already current, yet tabActivated still follows. On a real change
  // currentChanged comes first.
  setCurrentIndex(index);
  emit tabActivated(index);
}

double TabBar::indicatorPosition() const {
  const double t = curves::fastOutSlowIn.transform(indicator_.value());
  return lerp(indicatorFrom_, indicatorTo_, t);
}

void TabBar::setIndicatorPosition(double position) {
  indicator_.setValue(1);
  // With both ends equal the interpolation gives this position whatever the animation's value is.
  // The current tab stays as it was.
  indicatorFrom_ = indicatorTo_ = position;
  update();
}

// Built anew on each call from the labels, font, size and direction, so there is no cached
// geometry to refresh when one of them changes.
TabStrip TabBar::strip() const {
  const QFontMetricsF metrics(themeOf(this).text.titleSmall.font());
  std::vector<double> widths;
  widths.reserve(labels_.size());
  for (const QString& label : labels_) widths.push_back(metrics.horizontalAdvance(label));
  return TabStrip(std::move(widths), size(), layoutDirection() == Qt::RightToLeft);
}

// Rounds outwards to whole pixels, so neighbours may overlap: three tabs across 100 pixels give 0
// to 34 for the first and a start at 33 for the second.
QRect TabBar::tabRect(int index) const { return strip().tabRect(index).toAlignedRect(); }

int TabBar::tabAt(const QPoint& point) const { return strip().tabAt(point); }

QSize TabBar::sizeHint() const {
  const QFontMetricsF metrics(themeOf(this).text.titleSmall.font());
  double widest = 0;
  for (const QString& label : labels_) widest = std::max(widest, metrics.horizontalAdvance(label));
  // Tabs are equally wide, so the widest label sets the width for all: 60 wide with three tabs
  // gives (60 + 32) * 3 = 276. An empty bar still asks for one tab's padding.
  return QSize(int(std::ceil((widest + 2 * kLabelPadding) * std::max(1, count()))), int(kHeight));
}

QSize TabBar::minimumSizeHint() const { return {count() * 48, int(kHeight)}; }

void TabBar::announceCurrent() {
  if (!hasFocus() || current_ < 0) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(current_);
  QAccessible::updateAccessibility(&event);
}

bool TabBar::event(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) update();
  return QWidget::event(event);
}

void TabBar::focusInEvent(QFocusEvent* event) {
  // Switching windows leaves the flag alone here and in focusOutEvent, so the ring comes back as
  // it was when the window is active again.
  if (event->reason() != Qt::ActiveWindowFocusReason) {
    keyboardFocus_ = showsFocusRing(event->reason());
  }
  QWidget::focusInEvent(event);
  announceCurrent();
}

void TabBar::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::ActiveWindowFocusReason) keyboardFocus_ = false;
  QWidget::focusOutEvent(event);
}

void TabBar::keyPressEvent(QKeyEvent* event) {
  keyboardFocus_ = true;
  if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
    // On an empty bar End asks for index -1, which chooseTab ignores.
    chooseTab(event->key() == Qt::Key_Home ? 0 : count() - 1);
    event->accept();
    return;
  }
  const std::optional<FocusDirection> direction = focusDirectionOf(*event);
  if (!direction) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  if (isHorizontal(*direction)) {
    // As the arrow points on screen: the first tab is at the right edge right to left.
    const bool towardsEnd = (*direction == FocusDirection::Right) == (layoutDirection() == Qt::LeftToRight);
    const int target = current_ + (towardsEnd ? 1 : -1);
    if (target >= 0 && target < count()) {
      chooseTab(target);
      return;
    }
  }
  // Past the last tab on either side, and up or down, the arrow leaves the bar.
  moveFocusInDirection(window(), this, *direction);
}

void TabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = tabAt(event->position().toPoint());
  update();
}

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int released = tabAt(event->position().toPoint());
  // Cleared before chooseTab emits its signals, so connected code does not run with a tab still
  // marked as pressed.
  const int pressed = std::exchange(pressed_, -1);
  if (released >= 0 && released == pressed) chooseTab(released);
  update();
}

void TabBar::mouseMoveEvent(QMouseEvent* event) {
  const int hovered = tabAt(event->position().toPoint());
  if (hovered != hovered_) {
    hovered_ = hovered;
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void TabBar::leaveEvent(QEvent* event) {
  hovered_ = -1;
  update();
  QWidget::leaveEvent(event);
}

void TabBar::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const ColourScheme& colours = theme.colours;
  const TabStrip tabs = strip();
  const double position = indicatorPosition();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  painter.fillRect(QRectF(0, height() - 1, width(), 1), colours.outlineVariant);

  const QFont font = theme.text.titleSmall.font();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  for (int index = 0; index < count(); ++index) {
    const QRectF tab = tabs.tabRect(index);
    const InteractionState state{.hovered = index == hovered_,
                                 .pressed = index == pressed_,
                                 .keyboardFocused = false};
    paintStateLayer(painter, tab, 0, colours.primary, state);
    // Colour follows the indicator: a label lights up as it arrives.
    const double nearness = std::clamp(1 - std::abs(position - index), 0.0, 1.0);
    painter.setPen(lerp(colours.onSurfaceVariant, colours.primary, nearness));
    const QString label =
        metrics.elidedText(labels_[index], Qt::ElideRight, tab.width() - 2 * kLabelPadding);
    painter.drawText(tab, Qt::AlignCenter, label);
  }

  if (count() > 0) {
    const QRectF indicator = tabs.indicatorRect(position);
    const double radius = TabStrip::kIndicatorThickness;
    QPainterPath path;
    // Rounded on top only: the indicator sits on the bar's bottom edge.
    path.addRoundedRect(indicator.adjusted(0, 0, 0, radius), radius, radius);
    painter.save();
    // The path reaches 3 pixels below the 3 pixel indicator to make room for full corners; the
    // clip cuts that lower half away.
    painter.setClipRect(indicator);
    painter.fillPath(path, colours.primary);
    painter.restore();
  }

  if (hasFocus() && keyboardFocus_ && current_ >= 0) {
    paintFocusRing(painter, tabs.tabRect(current_).adjusted(2, 2, -2, -2), 8, colours.secondary);
  }
}

}  // namespace toolkit::ui

#include "moc_tab_bar.cpp"
