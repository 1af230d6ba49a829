#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "app/connection/connection_bloc.h"
#include "app/privacy/privacy_check.h"
#include "app/shell/state/state_subscription.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

class PrivacyBlockedCard;
class PrivacyCheckRow;
class PrivacyScoreGauge;

// The privacy status page: the score ring, its band, the blocked-ads total
// while ad blocking is on, and the six checks. It reads the kill-switch
// preference and the blocked-ads total once when it opens, and redraws for
// every state of the connection (reading the feature flags each time).
class PrivacyStatusScreen final : public QWidget {
  Q_OBJECT

 public:
  PrivacyStatusScreen(std::shared_ptr<ConnectionBloc> connection, toolkit::ui::Router& router,
                      FeatureFlagReader isFeatureEnabled, QWidget* parent = nullptr);

  PrivacyScoreGauge* gauge() const { return gauge_; }
  QLabel* bandLabel() const { return band_; }
  PrivacyBlockedCard* blockedCard() const { return blockedCard_; }
  const std::array<PrivacyCheckRow*, 6>& rows() const { return rows_; }
  bool killSwitch() const { return killSwitch_; }

  // Draws the page for `state`; the connection's states come here.
  void showState(const VpnState& state);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> readKillSwitch();
  QCoro::Task<> readBlockedTotal();

  std::shared_ptr<ConnectionBloc> connection_;
  FeatureFlagReader isFeatureEnabled_;
  bool killSwitch_ = false;
  qint64 blockedTotal_ = 0;
  PrivacyScoreGauge* gauge_;
  QLabel* band_;
  PrivacyBlockedCard* blockedCard_;
  std::array<PrivacyCheckRow*, 6> rows_{};
  StateSubscription subscription_;
};

}  // namespace morvane
