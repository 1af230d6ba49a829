/*
 * Keeps a single host pointer without owning it: install replaces it, or clears it when given
 * null, and ensureInitialized throws while it is null.
 */
#include "toolkit/engine/app_binding.h"

#include <stdexcept>

namespace toolkit {
namespace {

AppHost*& installed() {
  static AppHost* host = nullptr;
  return host;
}

}  // namespace

void AppBinding::install(AppHost* host) { installed() = host; }

AppHost& AppBinding::ensureInitialized() {
  if (installed() == nullptr) throw std::logic_error("the app runs without an engine");
  return *installed();
}

}  // namespace toolkit
