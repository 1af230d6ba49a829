#include "toolkit/engine/view_controller.h"

#include <QVBoxLayout>

namespace toolkit {

ViewController::ViewController()
    : view_(std::make_unique<QWidget>()), engine_(std::make_unique<Engine>()) {
  auto* layout = new QVBoxLayout(view_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  engine_->SetRootViewReceiver([layout](std::unique_ptr<QWidget> root) {
    layout->addWidget(root.release());
  });
}

ViewController::~ViewController() {
  // Plug-ins go before the views they may still refer to, and the app's
  // views before the engine, whose end lets go of the rest of the app.
  engine_->ShutDown();
  view_.reset();
  engine_.reset();
}

}  // namespace toolkit
