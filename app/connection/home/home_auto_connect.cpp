/*
 * Decides when the home screen connects without a tap. The class holds the settings and the
 * connectivity subscription, while the work is done by two free coroutines that get copies of what
 * they need. Both read the stored preferences first, then look at the connection's state just
 * before adding ConnectRequested. A change of network also waits in between and repeats its checks
 * afterwards.
 */
#include "app/connection/home/home_auto_connect.h"

#include <QCoroTimer>
#include <algorithm>

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

using toolkit::ConnectivityKind;

bool holds(const toolkit::ConnectivityKinds& kinds, ConnectivityKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool isDisconnected(const ConnectionBloc& connection) {
  return std::holds_alternative<VpnDisconnected>(connection.state());
}

// The frames below own copies of what they need: the screen, and this
// object with it, may be gone when they resume. A wait holds the connection
// only weakly: once the screen is gone nothing here needs it, and its owner
// may be tearing it down.
QCoro::Task<> openingStep(QPointer<QObject> screen, std::weak_ptr<ConnectionBloc> connection) {
  if (!screen) co_return;
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    // A preference that gives no value counts as off, since an empty optional is not equal to
    // true.
    if (!screen || tryReadBool(*store, prefs::kAutoConnect) != true) co_return;
    // Locked only after the await, so the connection is not kept alive while the preferences load.
    const std::shared_ptr<ConnectionBloc> bloc = connection.lock();
    if (bloc && isDisconnected(*bloc)) bloc->add(ConnectRequested{});
  } catch (...) {
    // Nothing is shown and nothing retried: the user can still tap.
  }
}

QCoro::Task<> connectAfterNetworkChange(QPointer<QObject> screen, std::weak_ptr<ConnectionBloc> connection,
                                        HomeAutoConnect::Sleep sleep, toolkit::ConnectivityKinds kinds) {
  // Ethernet counts as Wi-Fi, so a wired connection alone follows the auto_connect_on_wifi
  // preference.
  const bool wifiLike = holds(kinds, ConnectivityKind::Wifi) || holds(kinds, ConnectivityKind::Ethernet);
  const bool mobile = holds(kinds, ConnectivityKind::Mobile);
  // A change that leaves none of these networks, such as going offline, ends here before the
  // preferences are read.
  if ((!wifiLike && !mobile) || !screen) co_return;
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
  const bool onWifi = tryReadBool(*store, prefs::kAutoConnectOnWifi).value_or(false);
  const bool onMobile = tryReadBool(*store, prefs::kAutoConnectOnMobile).value_or(false);
  const bool always = tryReadBool(*store, prefs::kAutoConnect).value_or(false);
  // Each preference counts only with its own network: on mobile data with just the Wi-Fi
  // preference on, nothing happens. The general one is enough for either network.
  if (!((wifiLike && onWifi) || (mobile && onMobile) || always) || !screen) co_return;
  // The locked pointer lives only in this if statement, so it is released before the sleep below.
  // Moving it to the function's scope would keep the connection alive through the whole wait.
  if (const std::shared_ptr<ConnectionBloc> bloc = connection.lock(); !bloc || !isDisconnected(*bloc)) co_return;
  co_await sleep(HomeAutoConnect::kNetworkChangeWait);
  // Both checks are repeated because in these two seconds the screen may have closed or the user
  // may have connected by hand.
  if (!screen) co_return;
  const std::shared_ptr<ConnectionBloc> bloc = connection.lock();
  if (bloc && isDisconnected(*bloc)) bloc->add(ConnectRequested{});
}

}  // namespace

HomeAutoConnect::HomeAutoConnect(QObject* screen, std::shared_ptr<ConnectionBloc> connection,
                                 FeatureFlagReader isFeatureEnabled, Sleep sleep)
    : screen_(screen),
      connection_(std::move(connection)),
      isFeatureEnabled_(std::move(isFeatureEnabled)),
      sleep_(std::move(sleep)) {}

QCoro::Task<> HomeAutoConnect::sleepOnTimer(std::chrono::milliseconds delay) { co_await QCoro::sleepFor(delay); }

// The slot captures this and is connected without a context object, so it must be removed before
// the members go.
HomeAutoConnect::~HomeAutoConnect() { QObject::disconnect(subscription_); }

QCoro::Task<> HomeAutoConnect::connectAfterOpening() const {
  // A plain function, not a coroutine: it copies the members into the frame's parameters, with the
  // shared pointer becoming a weak one, so the frame never refers back to this object.
  return openingStep(screen_, connection_);
}

void HomeAutoConnect::watchConnectivity(const ConnectivityOpener& open) {
  // Either flag is enough. With both off, open is never called and connectivity() stays as it was.
  if (!isFeatureEnabled_("smartAutoConnect") && !isFeatureEnabled_("autoConnectOnNetworkChange")) return;
  // On a repeated call the old subscription ends first, then the assignment destroys the old
  // watcher.
  QObject::disconnect(subscription_);
  connectivity_ = open();
  subscription_ = QObject::connect(connectivity_.get(), &toolkit::Connectivity::changed,
                                   [this](const toolkit::ConnectivityKinds& kinds) {
                                     // A failure goes to the uncaught-error hook; the next change is handled.
                                     spawnDetached(onConnectivityChanged(kinds));
                                   });
}

QCoro::Task<> HomeAutoConnect::onConnectivityChanged(toolkit::ConnectivityKinds kinds) const {
  return connectAfterNetworkChange(screen_, connection_, sleep_, std::move(kinds));
}

}  // namespace morvane
