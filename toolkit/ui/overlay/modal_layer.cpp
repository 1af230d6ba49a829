/*
 * Covers the root view with a scrim, keeps clicks and Tab inside and carries one surface through
 * its entrance and exit. open() takes the surface, moves the focus into it and runs the animation
 * forward; each frame places the surface through the subclass's surfaceGeometry() and repaints the
 * scrim. close() gives the focus back and ends the outcome at once, then runs the same animation
 * backwards, after which the layer deletes itself. `closing_` is set once and not cleared, so a
 * layer serves for a single showing.
 */
#include "toolkit/ui/overlay/modal_layer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/focus/focus_scope.h"
#include "toolkit/ui/overlay/overlay_accessibility.h"
#include "toolkit/ui/overlay/overlay_root.h"
#include "toolkit/ui/overlay/parent_size_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

// Multiplies the alpha of the theme's scrim colour, so a half-transparent theme colour ends up at
// 0.27.
constexpr double kScrimOpacity = 0.54;

// A widget with a focus proxy is left out because Qt would pass the focus on to the proxy.
bool takesTabFocus(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
         widget->isVisible() && !widget->focusProxy();
}

}  // namespace

ModalLayer::ModalLayer(QWidget* anchor, Settings settings)
    : QWidget(overlayRoot(anchor)), settings_(std::move(settings)), controller_(this, settings_.duration) {
  installOverlayAccessibility();
  setAccessibleName(shownName());
  markAsFocusScope(this);
  hide();
  connect(&controller_, &AnimationController::frame, this, &ModalLayer::onFrame);
  connect(&controller_, &AnimationController::finished, this, &ModalLayer::onFinished);
}

ModalLayer::~ModalLayer() {
  // If the layer is deleted while open, for example along with the root, whoever awaits the
  // outcome still goes on.
  if (outcome_) outcome_->end();
}

void ModalLayer::setOutcome(ModalOutcome* outcome) { outcome_ = outcome; }

void ModalLayer::open(std::unique_ptr<QWidget> surface) {
  surface_ = surface.release();
  surface_->setParent(this);
  // Content that grows or shrinks (a progress text) re-places the surface.
  surface_->installEventFilter(this);
  // The content's builder may have closed the modal before there was a surface. close() then had
  // nothing to animate and left the deletion to this place.
  if (closing_) {
    deleteLater();
    return;
  }
  // Read before focusFirst() moves the focus away.
  previousFocus_ = QApplication::focusWidget();
  new ParentSizeFollower(this, [](const QSize& size) { return QRect(QPoint(0, 0), size); });
  raise();
  show();
  surface_->show();
  placeSurface();
  // Comes after both show() calls, since takesTabFocus() accepts visible widgets only.
  focusFirst();
  controller_.forward();
}

void ModalLayer::close() {
  if (closing_) return;
  closing_ = true;
  // During the exit clicks already go to what lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QWidget* focused = QApplication::focusWidget();
  // If the focus has moved outside the layer in the meantime, it is left where it is.
  if (focused == this || isAncestorOf(focused)) {
    if (previousFocus_) {
      previousFocus_->setFocus(Qt::OtherFocusReason);
    } else {
      focused->clearFocus();
    }
  }
  // Before the exit animation, so the caller has its result without waiting for the fade or slide.
  if (outcome_) outcome_->end();
  if (!surface_) return;
  controller_.reverse();
}

ModalLayer* ModalLayer::topmost(QWidget* root) {
  const QObjectList& children = root->children();
  // Walks backwards because raise() puts a widget at the end of its parent's children, so the last
  // one is in front.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    auto* layer = qobject_cast<ModalLayer*>(*child);
    if (layer && !layer->isClosing() && !layer->isHidden()) return layer;
  }
  return nullptr;
}

void ModalLayer::showEntrance(double t) { surface_->setGeometry(surfaceGeometry(t)); }

void ModalLayer::placeSurface() {
  if (surface_) showEntrance(entrance());
}

double ModalLayer::entrance() const { return curves::fastOutSlowIn.transform(controller_.value()); }

void ModalLayer::onFrame() {
  placeSurface();
  update();
}

void ModalLayer::onFinished() {
  onFrame();
  // The animation also finishes after the entrance, when the layer has to stay.
  if (closing_ && controller_.value() <= 0) {
    hide();
    deleteLater();
  }
}

void ModalLayer::focusFirst() {
  // The focus chain is a ring through the whole window: the walk ends on coming back to the layer,
  // and widgets outside it are skipped.
  for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
    if (isAncestorOf(widget) && takesTabFocus(widget)) {
      widget->setFocus(Qt::PopupFocusReason);
      return;
    }
  }
  // Nothing to focus inside: the layer holds the focus, for Escape.
  setFocus(Qt::PopupFocusReason);
}

bool ModalLayer::isOnScrim(const QPointF& point) const {
  return !surface_ || !surface_->geometry().contains(point.toPoint());
}

void ModalLayer::resizeEvent(QResizeEvent*) { placeSurface(); }

bool ModalLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::LayoutRequest) placeSurface();
  // The event is just observed and still reaches the surface.
  return false;
}

QString ModalLayer::shownName() const {
  if (!settings_.accessibleName.isEmpty()) return settings_.accessibleName;
  // Looked up on each call, so that a language change picks up the new text.
  return (ToolkitL10n::current().*settings_.kindName)();
}

void ModalLayer::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) placeSurface();
  if (event->type() == QEvent::LanguageChange) setAccessibleName(shownName());
  QWidget::changeEvent(event);
}

void ModalLayer::paintEvent(QPaintEvent*) {
  QColor scrim = themeOf(this).colours.scrim;
  // Follows the linear progress, not the eased one the surface uses: with an opaque theme colour,
  // half the time gives an alpha of 0.27.
  scrim.setAlphaF(float(scrim.alphaF() * kScrimOpacity * std::clamp(controller_.value(), 0.0, 1.0)));
  QPainter painter(this);
  painter.fillRect(rect(), scrim);
}

void ModalLayer::mousePressEvent(QMouseEvent* event) {
  // Every click stops here, on the scrim or on the surface's background.
  event->accept();
  pressedOnScrim_ = event->button() == Qt::LeftButton && isOnScrim(event->position());
}

void ModalLayer::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Press and release must both be on the scrim, so a drag that starts on the surface and ends
  // outside does not dismiss the modal.
  const bool tapped = pressedOnScrim_ && event->button() == Qt::LeftButton && isOnScrim(event->position());
  pressedOnScrim_ = false;
  if (tapped && settings_.dismissible) close();
}

void ModalLayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && settings_.dismissible) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Qt passes Tab from a focused child up through its parents to this override. It returns true even
// with nothing to focus, which keeps Qt from moving the focus out of the layer.
bool ModalLayer::focusNextPrevChild(bool next) {
  std::vector<QWidget*> chain;
  for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
    if (isAncestorOf(widget) && takesTabFocus(widget)) chain.push_back(widget);
  }
  if (chain.empty()) return true;
  const auto count = static_cast<std::ptrdiff_t>(chain.size());
  const auto current = std::find(chain.begin(), chain.end(), QApplication::focusWidget()) - chain.begin();
  std::ptrdiff_t target = 0;
  // The focus is on no widget of the chain, for instance on the layer itself: Tab goes to the
  // first, Backtab to the last.
  if (current == count) {
    target = next ? 0 : count - 1;
  } else {
    // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from being
    // negative: from 0 of 3, (0 + 2) % 3 = 2, the last one.
    target = (current + (next ? 1 : count - 1)) % count;
  }
  chain[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace toolkit::ui

#include "moc_modal_layer.cpp"
