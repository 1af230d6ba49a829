#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/connection/installed_app.h"

namespace morvane {

// What the split-tunnel screen shows: the installed applications, the ones
// chosen to bypass the VPN (in the order they were chosen, also those no
// longer installed) and the search.
class SplitTunnelSelection {
 public:
  void setApps(std::vector<InstalledApp> apps) { apps_ = std::move(apps); }
  const std::vector<InstalledApp>& apps() const { return apps_; }

  void setExcluded(const QStringList& packageNames);
  const QStringList& excluded() const { return excluded_; }
  bool isExcluded(const QString& packageName) const { return excluded_.contains(packageName); }
  void setExcluded(const QString& packageName, bool excluded);
  void clear() { excluded_.clear(); }

  void setSearch(const QString& search) { search_ = search; }

  // Excluded first, each group by lower-cased label; then only those whose
  // label or path holds the search, in any case.
  std::vector<InstalledApp> visibleApps() const;
  // The information card's text.
  QString summary() const;

 private:
  std::vector<InstalledApp> apps_;
  QStringList excluded_;
  QString search_;
};

}  // namespace morvane
