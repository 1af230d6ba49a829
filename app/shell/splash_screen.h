#pragma once

#include <QColor>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/page_navigation.h"
#include "app/shell/splash_routing.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// The start route "/": the logo, the name and the tagline fade and grow in
// over 900 ms; 1200 ms after it opened it asks its AuthBloc to check the
// session, and SplashRouting takes the user on from each state.
class SplashScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kEntranceDuration{900};
  static constexpr std::chrono::milliseconds kSessionCheckDelay{1200};
  static constexpr double kLogoSize = 220;
  static const QColor kBackground;
  static const QColor kAccent;

  SplashScreen(std::shared_ptr<AuthBloc> authBloc, toolkit::ui::Router& router, QWidget* parent = nullptr);

  // The content's opacity (0 to 1) and scale (0.8 to 1, a little past 1 on
  // the way) at this instant of the entrance.
  double contentOpacity() const;
  double contentScale() const;
  const toolkit::ui::AnimationController& entrance() const { return entrance_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void restyle();
  void checkSession();

  std::shared_ptr<AuthBloc> authBloc_;
  PageNavigation navigation_;
  toolkit::ui::AnimationController entrance_;
  QTimer sessionCheck_;
  QWidget* content_;
  QLabel* title_;
  QLabel* tagline_;
  StateSubscription authChanges_;
};

}  // namespace morvane
