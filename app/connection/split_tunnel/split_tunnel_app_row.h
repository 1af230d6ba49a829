#pragma once

#include <QLabel>
#include <QWidget>

#include "app/connection/installed_app.h"
#include "toolkit/ui/controls/switch.h"

namespace morvane {

// One installed application: its icon, label, path and the switch that lets
// it bypass the VPN.
class SplitTunnelAppRow final : public QWidget {
  Q_OBJECT

 public:
  static const QColor kBypassColour;

  SplitTunnelAppRow(const InstalledApp& app, bool excluded, QWidget* parent = nullptr);

  const QString& packageName() const { return packageName_; }
  toolkit::ui::Switch& toggle() const { return *switch_; }
  QString pathText() const { return path_->text(); }
  QColor pathColour() const { return path_->palette().color(QPalette::WindowText); }

 signals:
  void excludedChanged(const QString& packageName, bool excluded);

 private:
  QString packageName_;
  QLabel* path_;
  toolkit::ui::Switch* switch_;
};

}  // namespace morvane
