/*
 * Places a modal sheet at the bottom of the root view and wraps its content in a surface rounded
 * at the top, while ModalLayer runs the animation, focus and closing.
 */
#include "toolkit/ui/overlay/bottom_sheet.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/overlay/overlay_surface.h"

namespace toolkit::ui {
namespace {

// Material's widest sheet; a wider root shows it centred.
constexpr int kSheetMaxWidth = 640;
constexpr double kShortSheetShare = 9.0 / 16.0;

}  // namespace

BottomSheetLayer::BottomSheetLayer(QWidget* anchor, const BottomSheetOptions& options)
    : ModalLayer(anchor, Settings{options.dismissible, options.accessibleName, kDuration, &ToolkitL10n::bottomSheet}),
      options_(options) {}

void BottomSheetLayer::present(std::unique_ptr<QWidget> content) {
  open(std::make_unique<OverlaySurface>(std::move(content), options_.background, options_.cornerRadius,
                                        OverlaySurface::RoundedCorners::Top, QMargins()));
}

// The sheet keeps its full height throughout and just its top edge moves, the rest hanging below
// the root. In a root 640 high, a sheet of 200 at t = 0.5 has its top at 540.
QRect BottomSheetLayer::surfaceGeometry(double t) const {
  const QWidget* panel = surface();
  const int width = std::min(this->width(), kSheetMaxWidth);
  // The width is settled first, since wrapped content needs it to tell its height.
  const int wanted = panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height();
  const int limit = options_.scrollControlled ? this->height()
                                              : int(std::floor(this->height() * kShortSheetShare));
  const int height = std::clamp(wanted, 0, limit);
  const int shown = int(std::lround(height * t));
  return QRect((this->width() - width) / 2, this->height() - shown, width, height);
}

}  // namespace toolkit::ui

#include "moc_bottom_sheet.cpp"
