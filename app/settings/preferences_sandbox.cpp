/*
 * Redirects the environment to a temporary folder and puts it back on destruction, resetting the
 * process's store after the first change and before the second.
 */
#include "app/settings/preferences_sandbox.h"

#include <QDir>
#include <stdexcept>

#include "app/settings/preferences_store.h"

namespace morvane {

PreferencesSandbox::PreferencesSandbox() {
  if (!folder_.isValid()) throw std::runtime_error("cannot create a temporary folder");
  const QDir root(folder_.path());
  const std::pair<const char*, QString> variables[] = {
      {"HOME", root.path()},
      {"XDG_CONFIG_HOME", root.filePath(QStringLiteral("config"))},
      {"XDG_DATA_HOME", root.filePath(QStringLiteral("data"))},
  };
  for (const auto& [name, value] : variables) {
    // An unset variable is remembered as none, so that it is later unset again and not left empty.
    saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv(name, value.toLocal8Bit());
  }
  PreferencesStore::resetInstanceForTesting();
}

PreferencesSandbox::~PreferencesSandbox() {
  // Lets a running save end while the temporary folder still exists; members are destroyed after
  // this body.
  PreferencesStore::resetInstanceForTesting();
  for (const auto& [name, value] : saved_) {
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }
}

}  // namespace morvane
