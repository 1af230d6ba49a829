#pragma once

#include <QByteArray>
#include <QString>

#include "app/settings/preference_value.h"

namespace morvane {

// What reading the store's file gave. A missing file is an empty store. A file
// that was read but is not a store was moved aside to `movedAsideTo`, keeping
// the user's data, and the store starts empty; the alternative, failing every
// load for good, would ask for consent at every start and never keep a change.
struct PreferencesFileContents {
  bool loaded = false;
  PreferenceMap values;
  QString error;         // why the load failed, when it did
  QString movedAsideTo;  // where a damaged file went, when one was mended
};

// Reads the file; blocking, so callers run it off the GUI thread. A file that
// cannot be read (no permission, not a file) fails the load and is left alone.
PreferencesFileContents readPreferencesFile(const QString& path);

// Replaces the file with `bytes` atomically: a crash or a failed write leaves
// the previous file whole. The file is readable and writable by the user only;
// missing folders are created for the user only. Blocking.
bool writePreferencesFile(const QString& path, const QByteArray& bytes);

}  // namespace morvane
