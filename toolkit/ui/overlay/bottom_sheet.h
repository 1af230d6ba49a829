#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "toolkit/ui/overlay/modal.h"
#include "toolkit/ui/overlay/modal_layer.h"

namespace toolkit::ui {

struct BottomSheetOptions {
  // A tap on the scrim or Escape closes it without a result.
  bool dismissible = true;
  // Empty: "Bottom sheet" in the language shown.
  QString accessibleName;
  // Invalid: the theme's surface colour.
  QColor background;
  double cornerRadius = 28;
  // May take the root's whole height (a long list); otherwise at most 9/16 of it.
  bool scrollControlled = false;
};

// A sheet that slides up from the bottom edge of the root view.
class BottomSheetLayer final : public ModalLayer {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{250};

  BottomSheetLayer(QWidget* anchor, const BottomSheetOptions& options);

  void present(std::unique_ptr<QWidget> content);

 protected:
  QRect surfaceGeometry(double t) const override;

 private:
  BottomSheetOptions options_;
};

// Shows the sheet that `build` makes and gives its result once it closes:
// none when it was dismissed.
template <typename T>
QCoro::Task<std::optional<T>> showBottomSheet(QWidget* anchor, ModalBuilder<T> build,
                                              BottomSheetOptions options = {}) {
  return detail::runModal<BottomSheetLayer, T>(new BottomSheetLayer(anchor, options), std::move(build));
}

}  // namespace toolkit::ui
