#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/engine/engine.h"

namespace toolkit {

// Hosts the app's root view and owns the engine that runs it.
class ViewController {
 public:
  ViewController();
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  Engine& engine() { return *engine_; }
  // The view to place in a window; the app's root view fills it.
  QWidget* view() { return view_.get(); }

 private:
  std::unique_ptr<QWidget> view_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace toolkit
