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

struct DialogOptions {
  // A tap on the scrim or Escape closes it without a result.
  bool dismissible = true;
  // Empty: "Dialog" in the language shown.
  QString accessibleName;
  // Invalid: the theme's surface colour.
  QColor background;
};

// A dialog centred over the root view; it fades in and out.
class DialogLayer final : public ModalLayer {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{150};

  DialogLayer(QWidget* anchor, const DialogOptions& options);

  void present(std::unique_ptr<QWidget> content);

 protected:
  QRect surfaceGeometry(double t) const override;
  void showEntrance(double t) override;

 private:
  QColor background_;
};

// Shows the dialog that `build` makes and gives its result once it closes:
// none when it was dismissed.
template <typename T>
QCoro::Task<std::optional<T>> showDialog(QWidget* anchor, ModalBuilder<T> build, DialogOptions options = {}) {
  return detail::runModal<DialogLayer, T>(new DialogLayer(anchor, options), std::move(build));
}

}  // namespace toolkit::ui
