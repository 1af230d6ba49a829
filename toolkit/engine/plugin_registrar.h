#pragma once

#include <memory>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/task_runner.h"

namespace toolkit {

// A host plug-in; the engine owns it and destroys it at shutdown.
class Plugin {
 public:
  virtual ~Plugin() = default;
};

// What a host plug-in gets from the engine. Plain C++, so plug-ins need no Qt.
class PluginRegistrar {
 public:
  virtual ~PluginRegistrar() = default;
  // The host side of the messenger; channel calls arrive on the platform thread.
  virtual BinaryMessenger& Messenger() = 0;
  virtual TaskRunner& PlatformTaskRunner() = 0;
  virtual void AddPlugin(std::unique_ptr<Plugin> plugin) = 0;
};

}  // namespace toolkit
