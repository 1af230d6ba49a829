/*
 * Keeps the split-tunnel choice and derives from it the list and summary to show. Sorting and
 * searching work on a copy, so the stored applications and the order of choice stay untouched.
 */
#include "app/connection/split_tunnel/split_tunnel_selection.h"

#include <algorithm>

namespace morvane {

// Of repeated paths the first keeps its place, since summary counts the entries.
void SplitTunnelSelection::setExcluded(const QStringList& packageNames) {
  excluded_.clear();
  for (const QString& name : packageNames) {
    if (!excluded_.contains(name)) excluded_.append(name);
  }
}

// Repeating a call changes nothing: a path already listed is not added again, and removing an
// unlisted one has no effect.
void SplitTunnelSelection::setExcluded(const QString& packageName, bool excluded) {
  if (excluded && !excluded_.contains(packageName)) excluded_.append(packageName);
  if (!excluded) excluded_.removeAll(packageName);
}

std::vector<InstalledApp> SplitTunnelSelection::visibleApps() const {
  std::vector<InstalledApp> visible = apps_;
  // A stable sort keeps applications with equal lower-cased labels in their stored order, so rows
  // do not swap places between calls.
  std::stable_sort(visible.begin(), visible.end(), [this](const InstalledApp& a, const InstalledApp& b) {
    const bool aExcluded = isExcluded(a.packageName);
    const bool bExcluded = isExcluded(b.packageName);
    if (aExcluded != bExcluded) return aExcluded;
    return a.label.toLower() < b.label.toLower();
  });
  if (search_.isEmpty()) return visible;
  const QString search = search_.toLower();
  std::erase_if(visible, [&search](const InstalledApp& app) {
    return !app.label.toLower().contains(search) && !app.packageName.toLower().contains(search);
  });
  return visible;
}

QString SplitTunnelSelection::summary() const {
  if (excluded_.isEmpty()) return QStringLiteral("No apps excluded — all traffic goes through the VPN.");
  return QString::number(excluded_.size()) +
         QStringLiteral(" app(s) bypass the VPN and use your real IP. Reconnect for changes to take effect.");
}

}  // namespace morvane
