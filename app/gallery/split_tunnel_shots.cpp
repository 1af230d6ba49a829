/*
 * Builds the split tunnelling screen's pictures: loading, a list, a search and an empty list. Each
 * builder first writes the excluded programs to a preferences store in a temporary folder, then
 * makes the screen over a stand-still VPN service that delivers the given applications. The order
 * matters, since the screen is to find the exclusions already stored.
 */
#include "app/gallery/split_tunnel_shots.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include "app/connection/split_tunnel/split_tunneling_screen.h"
#include "app/gallery/app_looks.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {
namespace {

// Draws a white letter on a coloured rounded square and returns it encoded as PNG, the form in
// which the sample applications carry their icons.
QByteArray letterIcon(QChar letter, QColor colour) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved; an image should not be read
    // while a painter is still active on it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    QFont font = painter.font();
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QString(letter));
  }
  QByteArray bytes;
  // Writes into `bytes` and is declared after it, so it is destroyed first.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Transmission has no icon, which shows how a row looks without one. The colours carry no alpha,
// and QColor treats such a value as opaque.
std::vector<InstalledApp> sampleApps() {
  return {{"/usr/lib/firefox-esr/firefox-esr", "Firefox ESR", letterIcon('F', QColor(0xE66000))},
          {"/opt/Signal/signal-desktop", "Signal", letterIcon('S', QColor(0x3A76F0))},
          {"/usr/games/steam", "Steam", letterIcon('S', QColor(0x1B2838))},
          {"/usr/bin/thunderbird", "Thunderbird", letterIcon('T', QColor(0x0A84FF))},
          {"/usr/bin/transmission-gtk", "Transmission", std::nullopt},
          {"/opt/zoom/zoom", "Zoom", letterIcon('Z', QColor(0x2D8CFF))}};
}

// The host's side as the shots need it: the installed applications at
// once, or never for the loading state.
class ShotVpnService final : public VpnPlatformService {
 public:
  // No value means the answer does not come; an empty vector is an answer with no applications.
  explicit ShotVpnService(std::optional<std::vector<InstalledApp>> apps) : apps_(std::move(apps)) {}

  QCoro::Task<bool> prepareVpn() override { co_return true; }
  QCoro::Task<bool> isTunnelRunning() override { co_return false; }
  QCoro::Task<> connect(QString, QString) override { co_return; }
  QCoro::Task<> switchServer(QString, QString) override { co_return; }
  QCoro::Task<> disconnect() override { co_return; }
  QCoro::Task<> setKillSwitch(bool) override { co_return; }
  QCoro::Task<> setSplitTunneling(QStringList) override { co_return; }
  QCoro::Task<> setAutoConnect(bool, bool) override { co_return; }
  QCoro::Task<bool> isIgnoringBatteryOptimizations() override { co_return true; }
  QCoro::Task<> requestDisableBatteryOptimization() override { co_return; }
  QCoro::Task<> openVpnSettings() override { co_return; }
  QCoro::Task<std::vector<InstalledApp>> getInstalledApps() override {
    // A suspended wait, not a blocking one, so the screen can still be painted in its loading
    // state. After the wait the list would be empty.
    if (!apps_) co_await QCoro::sleepFor(std::chrono::hours(24));
    co_return std::vector<InstalledApp>(apps_.value_or(std::vector<InstalledApp>{}));
  }
  EventStream<VpnStatusEvent>& statusStream() override { return status_; }
  EventStream<VpnTrafficStats>& statsStream() override { return stats_; }

 private:
  std::optional<std::vector<InstalledApp>> apps_;
  BroadcastController<VpnStatusEvent> status_;
  BroadcastController<VpnTrafficStats> stats_;
};

// The shots' own preferences, never the user's: the store is pointed at a
// folder of the tool's own and holds the excluded programs.
void useExcluded(const QStringList& excluded) {
  // Kept for the whole run, because the environment variable goes on naming this folder after the
  // first call.
  static QTemporaryDir folder;
  static const bool pointed = [] {
    // Done once, and before the first fetch of the store below, so that the instance is created
    // with the new folder in force.
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    PreferencesStore::resetInstanceForTesting();
    return true;
  }();
  (void)pointed;
  // Waits until the list is written, so the screen made next can read it. The list is a by-value
  // parameter and not a capture: parameters live in the coroutine's frame, captures only in the
  // temporary lambda.
  QCoro::waitFor([](QStringList excluded) -> QCoro::Task<> {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    co_await store->setStringList(prefs::kSplitTunnelApps, excluded);
  }(excluded));
}

// Everything is captured by value, so a shot can be built more than once, each time with a new
// service holding its own copy of the applications.
toolkit::ui::Shot splitTunnelShot(const QString& name, std::optional<std::vector<InstalledApp>> apps,
                                  QStringList excluded, QString search = {}) {
  return {name, kPhoneShot, [apps, excluded, search](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            useExcluded(excluded);
            auto* screen = new SplitTunnelingScreen(std::make_shared<ShotVpnService>(apps), pushedShotRouter());
            // With no search text the field is left untouched.
            if (!search.isEmpty()) screen->searchField().setText(search);
            return screen;
          }};
}

}  // namespace

void registerSplitTunnelShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(splitTunnelShot(QStringLiteral("split-tunnel-loading"), std::nullopt, {}));
  // Two of the six samples are excluded; the entries must equal the applications' paths exactly.
  registry.addShot(splitTunnelShot(QStringLiteral("split-tunnel-list"), sampleApps(),
                                   {QStringLiteral("/usr/games/steam"), QStringLiteral("/opt/zoom/zoom")}));
  // Among the sample paths only Thunderbird's and Transmission's contain "/usr/bin", while the
  // excluded Zoom lies outside it.
  registry.addShot(splitTunnelShot(QStringLiteral("split-tunnel-search"), sampleApps(),
                                   {QStringLiteral("/opt/zoom/zoom")}, QStringLiteral("/usr/bin")));
  // An empty vector, unlike the nullopt of the loading shot, so the service answers at once.
  registry.addShot(splitTunnelShot(QStringLiteral("split-tunnel-empty"), std::vector<InstalledApp>{}, {}));
}

}  // namespace morvane
