#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace morvane {

// Tests: while it lives, HOME and the XDG folders point into a fresh
// temporary folder, so the process's preferences store loads from and saves
// to a file of its own and never touches the user's. The store is forgotten
// on entry and on exit.
class PreferencesSandbox {
 public:
  PreferencesSandbox();
  ~PreferencesSandbox();
  PreferencesSandbox(const PreferencesSandbox&) = delete;
  PreferencesSandbox& operator=(const PreferencesSandbox&) = delete;

  // The temporary folder standing in for the user's home.
  QString folder() const { return folder_.path(); }

 private:
  struct SavedVariable {
    const char* name;
    std::optional<QByteArray> value;
  };

  QTemporaryDir folder_;
  std::vector<SavedVariable> saved_;
};

}  // namespace morvane
