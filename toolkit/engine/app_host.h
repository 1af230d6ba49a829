#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/channels/binary_messenger.h"

namespace toolkit {

// What the engine offers the application module.
class AppHost {
 public:
  virtual ~AppHost() = default;
  // The app side of the messenger; replies and events arrive on the GUI thread.
  virtual BinaryMessenger& messenger() = 0;
  // Makes `root` the view the window shows.
  virtual void runApp(std::unique_ptr<QWidget> root) = 0;
};

// The module's entry: the host, then the program's arguments.
using AppEntryFunction = void (*)(AppHost* host, int argc, char** argv);
inline constexpr const char* kAppEntrySymbol = "morvane_app_entry";

// The module's exit, which it need not have: called once as the engine goes,
// after the plug-ins and the root view and before the messenger. What the
// module keeps that uses the host goes here, so that nothing of it is left
// for the process's exit, when the host is gone.
using AppExitFunction = void (*)();
inline constexpr const char* kAppExitSymbol = "morvane_app_exit";

}  // namespace toolkit
