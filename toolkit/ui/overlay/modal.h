#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "toolkit/ui/overlay/modal_layer.h"
#include "toolkit/ui/overlay/modal_outcome.h"

namespace toolkit::ui {

// Handed to a modal's content: ends the modal with a result, or without one.
// Copies may be kept; once the modal has ended they do nothing.
template <typename T>
class ModalCloser {
 public:
  ModalCloser() = default;
  ModalCloser(ModalLayer* layer, std::shared_ptr<std::optional<T>> result)
      : layer_(layer), result_(std::move(result)) {}

  void close(T value) const {
    if (!layer_ || layer_->isClosing()) return;
    *result_ = std::move(value);
    layer_->close();
  }
  void dismiss() const {
    if (layer_) layer_->close();
  }

 private:
  QPointer<ModalLayer> layer_;
  std::shared_ptr<std::optional<T>> result_;
};

// Builds a modal's content, given the way to end it.
template <typename T>
using ModalBuilder = std::function<std::unique_ptr<QWidget>(ModalCloser<T> closer)>;

namespace detail {

// Opens `layer` on the content `build` makes and waits until it ends.
template <typename Layer, typename T>
QCoro::Task<std::optional<T>> runModal(Layer* layer, ModalBuilder<T> build) {
  auto result = std::make_shared<std::optional<T>>();
  ModalOutcome outcome;
  layer->setOutcome(&outcome);
  try {
    layer->present(build(ModalCloser<T>(layer, result)));
  } catch (...) {
    delete layer;
    throw;
  }
  co_await qCoro(&outcome, &ModalOutcome::ended);
  co_return std::move(*result);
}

}  // namespace detail

}  // namespace toolkit::ui
