#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/window/tray_shell.h"
#include "host/window/window_messages.h"

namespace morvane::host {

// What a test's notification area saw; it outlives the window that used it.
struct TrayRecord {
  struct AppliedTip {
    QString text;
    std::thread::id thread;
  };

  bool refuse = false;
  QObject* owner = nullptr;
  bool shown = false;
  QList<QSize> iconSizes;
  QString addedTip;
  std::vector<AppliedTip> tips;
  int menusShown = 0;
  // Shared with test plug-ins, to see what happened in which order.
  std::vector<std::string> log;
};

class FakeTrayShell final : public TrayShell {
 public:
  explicit FakeTrayShell(TrayRecord& record) : record_(record) {}
  ~FakeTrayShell() override { record_.log.push_back("tray shell destroyed"); }

  bool Add(QObject* owner, const QIcon& icon, const QString& tip) override {
    if (record_.refuse) return false;
    record_.owner = owner;
    record_.shown = true;
    record_.iconSizes = icon.availableSizes();
    record_.addedTip = tip;
    record_.log.push_back("tray icon added");
    return true;
  }
  void Remove() override {
    record_.shown = false;
    record_.log.push_back("tray icon removed");
  }
  void SetTip(const QString& tip) override {
    record_.tips.push_back({tip, std::this_thread::get_id()});
  }
  void ShowMenu() override { ++record_.menusShown; }

 private:
  TrayRecord& record_;
};

inline std::unique_ptr<TrayShell> MakeFakeTray(TrayRecord& record) {
  return std::make_unique<FakeTrayShell>(record);
}

// What the user does to the icon, delivered as the desktop would deliver it.
// False when the icon was never added.
inline bool UserActivates(const TrayRecord& record, TrayEvent what) {
  if (record.owner == nullptr) return false;
  PostTrayEvent(record.owner, what);
  return true;
}
inline bool UserChooses(const TrayRecord& record, int command) {
  if (record.owner == nullptr) return false;
  PostCommand(record.owner, command);
  return true;
}

}  // namespace morvane::host
