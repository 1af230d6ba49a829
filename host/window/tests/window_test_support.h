#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/window/main_window.h"
#include "toolkit/engine/plugin_registrar.h"
#include "toolkit/testing/process_events.h"

namespace morvane::host {

inline void SpinUntil(const std::function<bool()>& done) {
  toolkit::processEventsUntil(done, std::chrono::minutes(1));
}

// Runs `step` on the program's event loop until it returns true; a step that
// cannot go on ends the loop with code 99 instead of waiting forever.
class Script {
 public:
  explicit Script(std::function<bool()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (step_()) timer_.stop();
    });
    timer_.start(5);
  }

 private:
  std::function<bool()> step_;
  QTimer timer_;
};

inline constexpr int kScriptFailed = 99;

inline bool Fail() {
  QCoreApplication::exit(kScriptFailed);
  return true;
}

// The program's window, found the way a user would: by its title.
inline QWidget* FindMainWindowWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QLatin1String(kWindowTitle)) return widget;
  }
  return nullptr;
}

// Notes its own destruction, and whether the main window still existed then.
class LoggingPlugin final : public toolkit::Plugin {
 public:
  explicit LoggingPlugin(std::vector<std::string>& log) : log_(log) {}
  ~LoggingPlugin() override {
    log_.push_back(FindMainWindowWidget() != nullptr ? "plugin destroyed before the window"
                                                     : "plugin destroyed after the window");
  }

 private:
  std::vector<std::string>& log_;
};

inline RegisterPluginFunction RegisterLoggingPlugin(std::vector<std::string>& log) {
  return [&log](toolkit::PluginRegistrar& registrar) {
    registrar.AddPlugin(std::make_unique<LoggingPlugin>(log));
  };
}

}  // namespace morvane::host
