#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/components/app_drawer.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_auto_connect.h"
#include "app/update/startup_update_check.h"
#include "toolkit/ui/overlay/side_drawer.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

class HomeBackdrop;
class HomeContent;
class ParticleBackground;

struct HomeScreenOptions {
  // Whether a feature flag is on (isFeatureEnabled in the app).
  FeatureFlagReader isFeatureEnabled;
  HomeAutoConnect::ConnectivityOpener openConnectivity = toolkit::watchPlatformConnectivity;
  // The wait after a change of network.
  HomeAutoConnect::Sleep sleep = HomeAutoConnect::sleepOnTimer;
  // How long after opening the auto-connect's step runs.
  std::chrono::milliseconds openingDelay = HomeAutoConnect::kOpeningDelay;
  // The privacy status page, opened from the drawer while the flag
  // privacyDashboard is on; none leaves the entry out.
  std::function<std::unique_ptr<QWidget>()> buildPrivacyPage = {};
  // The speed test, likewise while the flag internetHealth is on.
  std::function<std::unique_ptr<QWidget>()> buildSpeedTestPage = {};
  // The drawer's profile editor; without it "Edit Profile" only closes the drawer.
  AppDrawer::ProfileEditorBuilder buildProfileEditor = {};
  // Run once, updateCheckDelay after the first frame, while the screen is
  // still open; none leaves the check out.
  StartupUpdateCheck updateCheck = {};
  std::chrono::milliseconds updateCheckDelay{3000};
};

// The page of "/home": the content over the backdrop and the particle layer,
// with the side drawer. Opening it starts the auto-connect's wait and
// listens to network changes while it stays open, also under routes pushed
// on top. Its first frame starts the update check's wait.
class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  HomeScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
             toolkit::ui::Router& router, HomeScreenOptions options, QWidget* parent = nullptr);
  ~HomeScreen() override;

  HomeContent* content() const { return content_; }
  HomeBackdrop* backdrop() const { return backdrop_; }
  ParticleBackground* particles() const { return particles_; }
  const HomeAutoConnect& autoConnect() const { return autoConnect_; }
  // The auto-connect's wait after opening; tests may end it early.
  QTimer& openingTimer() { return openingTimer_; }
  bool isDrawerOpen() const { return drawer_.isOpen(); }
  void openDrawer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HomeBackdrop* backdrop_;
  ParticleBackground* particles_;
  HomeContent* content_;
  toolkit::ui::SideDrawer drawer_;
  HomeAutoConnect autoConnect_;
  StartupUpdateCheck updateCheck_;
  // The screen's own: nothing is left waiting once the screen is gone.
  QTimer openingTimer_;
  QTimer updateTimer_;
  bool framed_ = false;
};

}  // namespace morvane
