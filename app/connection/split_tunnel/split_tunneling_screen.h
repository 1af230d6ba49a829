#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "app/connection/split_tunnel/split_tunnel_app_row.h"
#include "app/connection/split_tunnel/split_tunnel_selection.h"
#include "app/connection/vpn_platform_service.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

// The applications that bypass the VPN: every installed one with a switch,
// the chosen first. Each change is stored and handed to the host at once;
// the host uses it at the next connect. Its bar leads back to the page
// below, as every pushed page's does.
class SplitTunnelingScreen final : public QWidget {
  Q_OBJECT

 public:
  static const QColor kClearColour;

  SplitTunnelingScreen(std::shared_ptr<VpnPlatformService> vpnService, toolkit::ui::Router& router,
                       QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  const SplitTunnelSelection& selection() const { return selection_; }
  toolkit::ui::TextButton& clearAllButton() const { return *clearAll_; }
  toolkit::ui::TextField& searchField() const { return *search_; }
  QString summaryText() const { return summary_->text(); }
  // The rows shown, top to bottom.
  std::vector<SplitTunnelAppRow*> rows() const;
  bool showsNoAppsText() const { return noApps_->isVisibleTo(this); }

 signals:
  // The list is there (or known to be empty).
  void loaded();
  // A change reached the store and the host.
  void saved();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<> loadSplitTunnelApps(QPointer<SplitTunnelingScreen> screen,
                                           std::shared_ptr<VpnPlatformService> vpnService);
  static QCoro::Task<> saveSplitTunnelApps(QPointer<SplitTunnelingScreen> screen, QStringList excluded,
                                           std::shared_ptr<VpnPlatformService> vpnService, bool clearedAll);
  void setExcluded(const QString& packageName, bool excluded);
  void clearAll();
  void rebuild(const QString& focusOn = {});

  std::shared_ptr<VpnPlatformService> vpnService_;
  SplitTunnelSelection selection_;
  bool loading_ = true;
  toolkit::ui::TextButton* clearAll_;
  toolkit::ui::CircularProgress* progress_;
  QWidget* content_;
  QLabel* summary_;
  toolkit::ui::TextField* search_;
  QLabel* noApps_;
  QScrollArea* scroll_;
  QWidget* list_ = nullptr;
};

}  // namespace morvane
