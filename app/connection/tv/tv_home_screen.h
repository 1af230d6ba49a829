#pragma once

#include <QWidget>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/tv/tv_home_look.h"
#include "app/shell/state/state_subscription.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

class StatusCard;
class TvHomeHeader;
class TvSideColumn;

// "/home" on a TV: the status card with the power button beside the figures
// and shortcuts, all reached with the remote's arrows. It connects only when
// asked to.
class TvHomeScreen final : public QWidget {
  Q_OBJECT

 public:
  TvHomeScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
               toolkit::ui::Router& router, QWidget* parent = nullptr);

  TvHomeHeader* header() const { return header_; }
  StatusCard* statusCard() const { return status_; }
  TvSideColumn* sideColumn() const { return side_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void power(PowerAction action);

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<ConnectionBloc> connection_;
  TvHomeHeader* header_;
  StatusCard* status_;
  TvSideColumn* side_;
  StateSubscription subscription_;
};

}  // namespace morvane
