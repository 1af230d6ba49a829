/*
 * Slides a panel in from the leading edge of the root view and draws a fading shadow beside it.
 * SideDrawer is the owner's handle: open() builds the content and hands it to a new DrawerLayer,
 * which ModalLayer then animates, closes and deletes. The handle follows the layer through a
 * QPointer, so it copes with a layer that has already deleted itself.
 */
#include "toolkit/ui/overlay/side_drawer.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/ui/overlay/overlay_surface.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr int kDefaultWidth = 304;
constexpr int kFarEdgeGap = 56;
// The shadow along the drawer's trailing edge.
constexpr int kShadowWidth = 16;
constexpr double kShadowOpacity = 0.3;

}  // namespace

DrawerLayer::DrawerLayer(QWidget* anchor, const DrawerOptions& options)
    : ModalLayer(anchor, Settings{true, options.accessibleName, kDuration, &ToolkitL10n::navigationMenu}), options_(options) {}

void DrawerLayer::present(std::unique_ptr<QWidget> content) {
  open(std::make_unique<OverlaySurface>(std::move(content), options_.background, 0,
                                        OverlaySurface::RoundedCorners::All, QMargins()));
}

QRect DrawerLayer::surfaceGeometry(double t) const {
  const int wanted = options_.width ? options_.width(width())
                                    : std::min(kDefaultWidth, width() - kFarEdgeGap);
  // On a root 40 wide the default gives min(304, -16) = -16, which becomes 0; a width callback
  // can't exceed the root either.
  const int drawerWidth = std::clamp(wanted, 0, width());
  const int hidden = int(std::lround(drawerWidth * (1 - t)));
  // With a root 400 wide and a drawer of 320, right to left, x runs from 400 at t = 0 to 80 at t =
  // 1; left to right it runs from -320 to 0.
  const int x = isRightToLeft() ? width() - drawerWidth + hidden : -hidden;
  return QRect(x, 0, drawerWidth, height());
}

void DrawerLayer::paintEvent(QPaintEvent* event) {
  ModalLayer::paintEvent(event);
  const QRect panel = surface()->geometry();
  const bool rightToLeft = isRightToLeft();
  // QRect::right() is the last column inside the panel, so the shadow starts one further on.
  const QRect shadow = rightToLeft ? QRect(panel.left() - kShadowWidth, 0, kShadowWidth, height())
                                   : QRect(panel.right() + 1, 0, kShadowWidth, height());
  QColor dark = themeOf(this).colours.shadow;
  // Scaling by the entrance makes the shadow fade in and out with the slide.
  dark.setAlphaF(float(dark.alphaF() * kShadowOpacity * entrance()));
  QColor clear = dark;
  clear.setAlpha(0);
  QLinearGradient fade(rightToLeft ? shadow.topRight() : shadow.topLeft(),
                       rightToLeft ? shadow.topLeft() : shadow.topRight());
  fade.setColorAt(0, dark);
  fade.setColorAt(1, clear);
  QPainter painter(this);
  painter.fillRect(shadow, fade);
}

SideDrawer::SideDrawer(QWidget* anchor, ContentBuilder build, DrawerOptions options)
    : anchor_(anchor), build_(std::move(build)), options_(std::move(options)) {}

SideDrawer::~SideDrawer() {
  if (!layer_) return;
  // Later: the owner may go from inside one of the drawer's own handlers.
  layer_->hide();
  layer_->deleteLater();
}

void SideDrawer::open() {
  // A layer that is still closing doesn't count as open, so a new one can replace it here while
  // the old one finishes leaving.
  if (isOpen() || !anchor_) return;
  std::unique_ptr<QWidget> content = build_();
  layer_ = new DrawerLayer(anchor_, options_);
  layer_->present(std::move(content));
}

void SideDrawer::close() {
  if (layer_) layer_->close();
}

bool SideDrawer::isOpen() const { return layer_ && !layer_->isClosing(); }

}  // namespace toolkit::ui

#include "moc_side_drawer.cpp"
