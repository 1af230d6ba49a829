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

}  // namespace toolkit
