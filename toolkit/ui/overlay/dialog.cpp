/*
 * Centres a modal dialog over the root view and fades it in and out in place. present() wraps the
 * content in a padded, rounded surface and hands it to ModalLayer, which then calls showEntrance()
 * for each frame. That sets the geometry first and the opacity after it.
 */
#include "toolkit/ui/overlay/dialog.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>

#include "toolkit/ui/overlay/overlay_surface.h"

namespace toolkit::ui {
namespace {

// Material's sizes: the dialog's width range and its distance to the edges.
constexpr int kMinWidth = 280;
constexpr int kDialogMaxWidth = 560;
constexpr int kHorizontalInset = 40;
constexpr int kVerticalInset = 24;
constexpr int kPadding = 24;
constexpr double kCornerRadius = 28;

}  // namespace

DialogLayer::DialogLayer(QWidget* anchor, const DialogOptions& options)
    : ModalLayer(anchor, Settings{options.dismissible, options.accessibleName, kDuration, &ToolkitL10n::dialog}),
      background_(options.background) {}

void DialogLayer::present(std::unique_ptr<QWidget> content) {
  open(std::make_unique<OverlaySurface>(std::move(content), background_, kCornerRadius,
                                        OverlaySurface::RoundedCorners::All,
                                        QMargins(kPadding, kPadding, kPadding, kPadding)));
}

QRect DialogLayer::surfaceGeometry(double) const {
  const QWidget* panel = surface();
  // The distance to the edges wins over the minimum width: a root 300 wide leaves 300 - 80 = 220,
  // although kMinWidth is 280. A root narrower than the insets gives 0, not a negative width.
  const int width = std::max(0, std::min(std::clamp(panel->sizeHint().width(), kMinWidth, kDialogMaxWidth),
                                         this->width() - 2 * kHorizontalInset));
  const int wanted = panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height();
  const int height = std::max(0, std::min(wanted, this->height() - 2 * kVerticalInset));
  return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void DialogLayer::showEntrance(double t) {
  ModalLayer::showEntrance(t);
  // The content fades as one picture only while it moves.
  if (t >= 1) {
    // Qt deletes the effect that is replaced here.
    surface()->setGraphicsEffect(nullptr);
    return;
  }
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(surface()->graphicsEffect());
  // There is no effect on the first frame, nor on the first one of closing after a full entrance,
  // so it is made on demand.
  if (!fade) {
    fade = new QGraphicsOpacityEffect;
    surface()->setGraphicsEffect(fade);
  }
  fade->setOpacity(t);
}

}  // namespace toolkit::ui

#include "moc_dialog.cpp"
