#pragma once

#include "toolkit/engine/app_host.h"

namespace toolkit {

// The app's link to the engine that loaded it. Tests install a host of
// their own.
class AppBinding {
 public:
  static void install(AppHost* host);
  // The installed host; throws std::logic_error when the app runs without one.
  static AppHost& ensureInitialized();
};

}  // namespace toolkit
