/*
 * Shows the snack bars of one root view, with SnackBarQueue deciding what shows and when, and this
 * widget doing the fading and painting. Each change of the queue arrives in onQueueChanged(),
 * which starts the matching fade or hides the host. When the fade-out ends, onFadeFinished()
 * reports back through hidden(), and the queue moves on to the next bar or to idle.
 */
#include "toolkit/ui/overlay/snack_bar_host.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/overlay/overlay_accessibility.h"
#include "toolkit/ui/overlay/overlay_root.h"
#include "toolkit/ui/overlay/parent_size_follower.h"
#include "toolkit/ui/overlay/snack_bar_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

SnackBarPainter painterFor(const SnackBar& bar, const ThemeData& theme) {
  const SnackBarStyle& style = theme.snackBar;
  return SnackBarPainter(bar.text, bar.background.isValid() ? bar.background : style.background,
                         style.content, style.cornerRadius);
}

}  // namespace

SnackBarHost::SnackBarHost(QWidget* root, std::unique_ptr<DeadlineTimer> timer)
    : QWidget(root), timer_(std::move(timer)), queue_(*timer_), fade_(this, kFadeDuration) {
  installOverlayAccessibility();
  // An explicit hide keeps Qt from showing the empty host along with its root.
  hide();
  // Placing starts inside this constructor, so queue_ must already exist; with no current bar the
  // height is 0. The queue's callback is set afterwards because it uses follower_.
  follower_ = new ParentSizeFollower(this, [this](const QSize& size) { return placement(size); });
  queue_.setOnChanged([this] { onQueueChanged(); });
  connect(&fade_, &AnimationController::finished, this, &SnackBarHost::onFadeFinished);
}

SnackBarHost& SnackBarHost::of(QWidget* anchor) {
  QWidget* root = overlayRoot(anchor);
  // Only direct children count, so a host that belongs to a root nested deeper is not taken for
  // this one.
  if (auto* host = root->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly)) return *host;
  return *new SnackBarHost(root, std::make_unique<SystemDeadlineTimer>());
}

void SnackBarHost::enqueue(SnackBar bar) { queue_.enqueue(std::move(bar)); }

void SnackBarHost::onQueueChanged() {
  switch (queue_.phase()) {
    case SnackBarQueue::Phase::Showing:
      setAccessibleName(queue_.current()->text);
      // The height depends on the new bar's text, so the host is placed again before it shows.
      // Raising it puts it above pages added since.
      follower_->place();
      raise();
      show();
      fade_.setValue(0);
      fade_.forward();
      if (QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
      }
      break;
    case SnackBarQueue::Phase::Leaving:
      fade_.reverse();
      break;
    case SnackBarQueue::Phase::Idle:
      hide();
      break;
  }
  update();
}

void SnackBarHost::onFadeFinished() {
  // The fade-in finishes here too, so both the phase and the value are checked. hidden() may start
  // the next bar's fade before it returns.
  if (queue_.phase() == SnackBarQueue::Phase::Leaving && fade_.value() <= 0) queue_.hidden();
}

QRect SnackBarHost::placement(const QSize& rootSize) const {
  // A root 400 wide gives 368, one 1000 wide gives the maximum of 600, and one narrower than both
  // margins gives 0.
  const int width = std::max(0, std::min(rootSize.width() - 2 * kMargin, kMaxWidth));
  const SnackBar* bar = queue_.current();
  // Rounded up so that a fractional text height isn't cut off.
  const int height = bar ? int(std::ceil(painterFor(*bar, themeOf(this)).heightForWidth(width))) : 0;
  return QRect((rootSize.width() - width) / 2, rootSize.height() - kMargin - height, width, height);
}

void SnackBarHost::paintEvent(QPaintEvent*) {
  const SnackBar* bar = queue_.current();
  if (!bar) return;
  QPainter painter(this);
  painter.setOpacity(curves::fastOutSlowIn.transform(fade_.value()));
  painterFor(*bar, themeOf(this)).paint(painter, size());
}

void showSnackBar(QWidget* anchor, SnackBar bar) { SnackBarHost::of(anchor).enqueue(std::move(bar)); }

}  // namespace toolkit::ui

#include "moc_snack_bar_host.cpp"
