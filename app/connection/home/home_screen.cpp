/*
 * Builds the "/home" page out of three full-size layers and ties a side drawer, an auto-connect
 * and a delayed update check to its lifetime. The constructor wires everything: presses in the
 * content come back as callbacks that push a route or open the drawer, and the opening timer
 * starts at once. The update timer waits for the first paint instead. Both timers are members, so
 * neither can fire into a destroyed screen.
 */
#include "app/connection/home/home_screen.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <utility>

#include "app/components/app_drawer.h"
#include "app/connection/home/home_content.h"
#include "app/connection/visuals/home_backdrop.h"
#include "app/connection/visuals/particle_background.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

// Quiet unless QT_LOGGING_RULES turns "morvane.home.info" on, as
// scripts/bench-home does to time the first frame.
Q_LOGGING_CATEGORY(homeLog, "morvane.home", QtWarningMsg)

}  // namespace

HomeScreen::HomeScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
                       toolkit::ui::Router& router, HomeScreenOptions options, QWidget* parent)
    : QWidget(parent),
      backdrop_(new HomeBackdrop(this)),
      particles_(new ParticleBackground(this)),
      drawer_(
          this,
          [this, auth, routerRef = QPointer<toolkit::ui::Router>(&router), flags = options.isFeatureEnabled,
           privacyPage = options.buildPrivacyPage,
           speedTestPage = options.buildSpeedTestPage,
           profileEditor = options.buildProfileEditor]() -> std::unique_ptr<QWidget> {
            // The gates are read each time the drawer opens.
            const bool privacy = privacyPage && flags("privacyDashboard");
            // The builder is tested before the flag, so an entry without a page never asks for its
            // flag.
            const bool speedTest = speedTestPage && flags("internetHealth");
            return std::make_unique<AppDrawer>(auth, *routerRef, [this] { drawer_.close(); }, nullptr,
                                               AppDrawer::Pages{
                                                   .privacyDashboard = privacy ? privacyPage : AppDrawer::PageBuilder{},
                                                   .speedTest = speedTest ? speedTestPage : AppDrawer::PageBuilder{},
                                                   .editProfile = profileEditor});
          },
          AppDrawer::drawerOptions(this)),
      autoConnect_(this, connection, options.isFeatureEnabled, options.sleep),
      updateCheck_(std::move(options.updateCheck)) {
  setAccessibleName(QStringLiteral("Morvane VPN"));
  QPointer<toolkit::ui::Router> pushes(&router);
  // Made after the backdrop and the particles, so Qt stacks it above both. The adBlocking flag is
  // read once here and stays fixed for this screen, unlike the drawer's gates.
  content_ = new HomeContent(
      auth, connection,
      [pushes](const QString& location) {
        if (pushes) spawnDetached(pushes->push(location));
      },
      [this] { openDrawer(); }, options.isFeatureEnabled("adBlocking"), this);

  openingTimer_.setSingleShot(true);
  connect(&openingTimer_, &QTimer::timeout, this, [this] { spawnDetached(autoConnect_.connectAfterOpening()); });
  openingTimer_.start(options.openingDelay);
  autoConnect_.watchConnectivity(options.openConnectivity);
  updateTimer_.setSingleShot(true);
  updateTimer_.setInterval(options.updateCheckDelay);
  // updateCheck_ is called without a test because only paintEvent starts this timer, and only when
  // a check was given.
  connect(&updateTimer_, &QTimer::timeout, this, [this] { spawnDetached(updateCheck_(this)); });
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::openDrawer() { drawer_.open(); }

void HomeScreen::paintEvent(QPaintEvent*) {
  // exchange returns the old value, false on the first paint only, so later repaints neither log
  // nor restart the wait.
  if (!std::exchange(framed_, true)) {
    qCInfo(homeLog, "first frame");
    if (updateCheck_) updateTimer_.start();
  }
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

void HomeScreen::resizeEvent(QResizeEvent*) {
  // No layout manages the layers, so each resize must give all three the whole area; a layer left
  // out would keep its old size.
  for (QWidget* layer : {static_cast<QWidget*>(backdrop_), static_cast<QWidget*>(particles_),
                         static_cast<QWidget*>(content_)}) {
    layer->setGeometry(rect());
  }
}

}  // namespace morvane

#include "moc_home_screen.cpp"
