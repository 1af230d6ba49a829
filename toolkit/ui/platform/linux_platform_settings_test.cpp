/*
 * Runs the reader against a message bus of its own and a portal process, with a kdeglobals file in
 * a temporary directory, so the desktop's own appearance settings stay out. Tests set up the
 * portal or file they need first, then startSettings() builds the reader and waits for its first
 * reading; later changes are sent through the portal and awaited on a signal spy. Cases without a
 * portal, without a bus and with a portal that does not answer check the fallbacks.
 */
#include "toolkit/ui/platform/linux_platform_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "toolkit/ui/platform/tests/private_session_bus.h"
#include "toolkit/ui/platform/tests/settings_portal_process.h"

namespace toolkit::ui {
namespace {

using Value = SettingsPortalProcess::Value;

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kInterface = QStringLiteral("org.gnome.desktop.interface");

// Generous: a deadline for a reply, not a measured time.
constexpr int kDeadlineMs = 10'000;

// A spy's wait() returns true only for a signal that arrives during the wait, so one already
// recorded has to be checked first or the call would sit out the deadline.
bool waitForSignal(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(kDeadlineMs); }

class LinuxPlatformSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.isRunning()) << "dbus-daemon did not start";
    ASSERT_TRUE(config_.isValid());
  }

  void servePortal(const QList<Value>& values,
                   SettingsPortalProcess::Answers answers = SettingsPortalProcess::Answers::Always) {
    portal_ = std::make_unique<SettingsPortalProcess>(bus_.address(), values, answers);
    ASSERT_TRUE(portal_->isServing()) << portal_->errors().toStdString();
  }

  void writeKdeGlobals(const QByteArray& text) {
    QFile file(kdeGlobalsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString kdeGlobalsPath() const { return config_.filePath(QStringLiteral("kdeglobals")); }

  // Started, and through its first reading of the platform.
  std::unique_ptr<LinuxPlatformSettings> startSettings(std::optional<QDBusConnection> bus = std::nullopt) {
    auto settings = std::make_unique<LinuxPlatformSettings>(
        LinuxSettingsSources{bus.value_or(bus_.connection()), kdeGlobalsPath()});
    // Attached after construction without missing the signal: even with no bus the end of the
    // reads is queued, so it needs the event loop that wait() runs.
    QSignalSpy ready(settings.get(), &PlatformSettings::ready);
    EXPECT_TRUE(waitForSignal(ready));
    EXPECT_TRUE(settings->isReady());
    return settings;
  }

  // Members are destroyed in reverse order, so the portal process goes before the bus it was
  // given.
  PrivateSessionBus bus_;
  QTemporaryDir config_;
  std::unique_ptr<SettingsPortalProcess> portal_;
};

TEST_F(LinuxPlatformSettingsTest, ReadsThePortalsNestedValues) {
  servePortal({{kAppearance, "color-scheme", "uint32 1"},
               {kInterface, "enable-animations", "false"},
               {kInterface, "text-scaling-factor", "1.25"}});
  const auto settings = startSettings();
  const PlatformPreferences& preferences = settings->preferences();
  EXPECT_EQ(preferences.colorScheme, ColorSchemePreference::Dark);
  EXPECT_TRUE(preferences.reducedMotion);
  EXPECT_DOUBLE_EQ(preferences.textScale, 1.25);
  EXPECT_EQ(preferences.languages, QLocale::system().uiLanguages());
}

TEST_F(LinuxPlatformSettingsTest, FollowsThePortalsSettingChanged) {
  servePortal({{kAppearance, "color-scheme", "uint32 1"}, {kInterface, "enable-animations", "true"}});
  const auto settings = startSettings();
  ASSERT_EQ(settings->preferences().colorScheme, ColorSchemePreference::Dark);

  struct Change {
    QString nameSpace;
    QString key;
    QVariant value;
  };
  // Each entry differs from the state before it (1 to 2, true to false, unset to 1.5, 2 to 0), so
  // each must give exactly one changed(); an entry repeating the current value would leave the
  // wait to time out.
  const QList<Change> changes = {{kAppearance, "color-scheme", QVariant(2u)},
                                 {kInterface, "enable-animations", QVariant(false)},
                                 {kInterface, "text-scaling-factor", QVariant(1.5)},
                                 {kAppearance, "color-scheme", QVariant(0u)}};
  for (const Change& change : changes) {
    QSignalSpy changed(settings.get(), &PlatformSettings::changed);
    ASSERT_TRUE(portal_->change(bus_.connection(), change.nameSpace, change.key, change.value));
    ASSERT_TRUE(waitForSignal(changed)) << change.key.toStdString();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().first().value<PlatformPreferences>(), settings->preferences());
  }
  EXPECT_EQ(settings->preferences().colorScheme, ColorSchemePreference::NoPreference);
  EXPECT_TRUE(settings->preferences().reducedMotion);
  EXPECT_DOUBLE_EQ(settings->preferences().textScale, 1.5);
}

TEST_F(LinuxPlatformSettingsTest, ChangesOfOtherSettingsAreNoChange) {
  servePortal({{kAppearance, "color-scheme", "uint32 2"}});
  const auto settings = startSettings();
  QSignalSpy changed(settings.get(), &PlatformSettings::changed);
  // The first is a key the reader does not use and the second repeats the scheme it has, 2, so
  // neither should make a difference. The third does, and as it is sent last, its arrival shows
  // that the earlier two went by without a signal.
  ASSERT_TRUE(portal_->change(bus_.connection(), kInterface, "gtk-theme", QVariant("Adwaita-dark")));
  ASSERT_TRUE(portal_->change(bus_.connection(), kAppearance, "color-scheme", QVariant(2u)));
  ASSERT_TRUE(portal_->change(bus_.connection(), kAppearance, "color-scheme", QVariant(1u)));
  ASSERT_TRUE(waitForSignal(changed));
  EXPECT_EQ(changed.size(), 1) << "only the last change changed anything";
  EXPECT_EQ(settings->preferences().colorScheme, ColorSchemePreference::Dark);
}

TEST_F(LinuxPlatformSettingsTest, FollowsKdesAnimationFactorAnnouncedByThePortal) {
  servePortal({});
  const auto settings = startSettings();
  QSignalSpy changed(settings.get(), &PlatformSettings::changed);
  // There is no file and no animation switch from the portal, so this 0 alone decides
  // reducedMotion.
  ASSERT_TRUE(portal_->change(bus_.connection(), "org.kde.kdeglobals.KDE", "AnimationDurationFactor",
                              QVariant(0.0)));
  ASSERT_TRUE(waitForSignal(changed));
  EXPECT_TRUE(settings->preferences().reducedMotion);
}

TEST_F(LinuxPlatformSettingsTest, DefaultsWhenNoPortalRuns) {
  // The bus runs but has no portal service, so the reads end in errors, which still count towards
  // readiness.
  const auto settings = startSettings();
  PlatformPreferences defaults;
  defaults.languages = QLocale::system().uiLanguages();
  EXPECT_EQ(settings->preferences(), defaults);
}

TEST_F(LinuxPlatformSettingsTest, DefaultsWithoutAnyBus) {
  // A connection name never opened gives an unconnected bus; start() then skips the reads and
  // queues readsFinished().
  const auto settings = startSettings(QDBusConnection(QStringLiteral("never-connected")));
  EXPECT_EQ(settings->preferences().colorScheme, ColorSchemePreference::NoPreference);
  EXPECT_FALSE(settings->preferences().reducedMotion);
}

TEST_F(LinuxPlatformSettingsTest, AHungPortalDelaysNothingButItsOwnAnswers) {
  writeKdeGlobals("[KDE]\nAnimationDurationFactor=0\n");
  servePortal({{kAppearance, "color-scheme", "uint32 1"}}, SettingsPortalProcess::Answers::Never);
  // Built here instead of through startSettings(), which would wait for ready and hide the state
  // before it.
  LinuxPlatformSettings settings(LinuxSettingsSources{bus_.connection(), kdeGlobalsPath()});
  EXPECT_FALSE(settings.isReady());
  EXPECT_TRUE(settings.preferences().reducedMotion) << "what is known at once is there at once";
  QSignalSpy ready(&settings, &PlatformSettings::ready);
  ASSERT_TRUE(waitForSignal(ready));
  // The reads give up after kCallTimeoutMs, 1000 ms, well within the 10,000 ms deadline, and a
  // failed read yields no value, so the dark scheme is never seen.
  EXPECT_EQ(settings.preferences().colorScheme, ColorSchemePreference::NoPreference);
}

struct KdeCase {
  const char* name;
  const char* kdeGlobals;  // null: no file
  bool portalRuns;
  const char* portalAnimations;  // null: the portal does not know the key
  bool reducedMotion;
};

class KdeFallback : public LinuxPlatformSettingsTest, public ::testing::WithParamInterface<KdeCase> {};

TEST_P(KdeFallback, KdesFactorCountsWhenThePortalSaysNothingOfAnimations) {
  const KdeCase& c = GetParam();
  if (c.kdeGlobals) writeKdeGlobals(c.kdeGlobals);
  if (c.portalRuns) {
    QList<Value> values{{kAppearance, "color-scheme", "uint32 2"}};
    // Left out rather than sent as a default, since a boolean here would take precedence over
    // KDE's factor.
    if (c.portalAnimations) values.append({kInterface, "enable-animations", c.portalAnimations});
    servePortal(values);
  }
  const auto settings = startSettings();
  EXPECT_EQ(settings->preferences().reducedMotion, c.reducedMotion);
}

// The portal's switch wins both ways: on with factor 0 gives no reduced motion, off with factor 1
// gives it. Without the switch only a factor of 0 or less counts, so 0.5 leaves reducedMotion
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, KdeFallback,
    testing::Values(
        KdeCase{"FactorZeroWithoutPortal", "[General]\nColorScheme=BreezeDark\n\n[KDE]\nAnimationDurationFactor=0\n",
                false, nullptr, true},
        KdeCase{"FactorZeroPortalWithoutTheKey", "[KDE]\nAnimationDurationFactor=0\n", true, nullptr, true},
        KdeCase{"SlowerAnimations", "[KDE]\nAnimationDurationFactor=0.5\n", false, nullptr, false},
        KdeCase{"PortalSaysAnimationsOn", "[KDE]\nAnimationDurationFactor=0\n", true, "true", false},
        KdeCase{"PortalSaysAnimationsOff", "[KDE]\nAnimationDurationFactor=1\n", true, "false", true},
        KdeCase{"NoFactorInTheFile", "[KDE]\nSingleClick=false\n", false, nullptr, false},
        KdeCase{"NoFile", nullptr, false, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit::ui
