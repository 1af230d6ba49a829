/*
 * Exercises reading and saving the stored settings against a real preferences file inside a
 * sandbox. Tasks are run to their end with waitFor, and values are planted through seed. Where
 * persistence matters, a test drops the shared store and obtains it again, so that what it reads
 * comes from the file and not from memory. Failures are provoked through the file system, by
 * putting a folder where the file belongs or a file where the folder belongs.
 */
#include "app/settings/stored_settings.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFileInfo>

#include "app/settings/app_settings_print.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class StoredSettingsTest : public testing::Test {
 protected:
  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }

  // Plants a value of whichever type the variant holds, which lets a test store the wrong type
  // under a known key. A failed assertion leaves this helper only; the calling test goes on.
  void seed(std::string_view key, PreferenceValue value) {
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store(), key, std::move(value))));
  }

  // The store as the next process start would load it.
  std::shared_ptr<PreferencesStore> restartedStore() {
    // Pointers obtained before the reset still refer to the old store, so tests read through the
    // returned one.
    PreferencesStore::resetInstanceForTesting();
    return store();
  }

  // A folder at the file's own path cannot be read as a file. Call it before the test first
  // obtains the store.
  void makeStoreUnobtainable() { ASSERT_TRUE(QDir().mkpath(preferencesFilePath())); }

  PreferencesSandbox sandbox_;
};

TEST_F(StoredSettingsTest, AnEmptyStoreGivesTheDefaultRecord) {
  // The positional order is theme, kill switch, split tunneling, auto-connect, notifications,
  // network type.
  EXPECT_EQ(toolkit::waitFor(readStoredSettings()),
            AppSettings({ThemeMode::system, false, false, false, true, std::nullopt}));
}

// Each seeded value differs from its default, so a field that was not read would show up in the
// comparison.
TEST_F(StoredSettingsTest, ReadsEveryStoredField) {
  seed(prefs::kThemeMode, QStringLiteral("dark"));
  seed(prefs::kKillSwitch, true);
  seed(prefs::kSplitTunneling, true);
  seed(prefs::kAutoConnect, true);
  seed(prefs::kNotifications, false);
  seed(prefs::kAutoConnectNetworkType, QStringLiteral("wifi"));
  EXPECT_EQ(toolkit::waitFor(readStoredSettings()),
            AppSettings({ThemeMode::dark, true, true, true, false, QStringLiteral("wifi")}));
}

struct ThemeCase {
  PreferenceValue stored;
  ThemeMode expected;
};

// Near misses such as other letter case or a trailing space, and values that are not text, must
// all fall back to the system theme.
TEST_F(StoredSettingsTest, OnlyTheExactLowerCaseNamesSelectATheme) {
  const ThemeCase cases[] = {
      {QStringLiteral("light"), ThemeMode::light}, {QStringLiteral("dark"), ThemeMode::dark},
      {QStringLiteral("system"), ThemeMode::system}, {QStringLiteral("Light"), ThemeMode::system},
      {QStringLiteral("DARK"), ThemeMode::system},   {QStringLiteral("dark "), ThemeMode::system},
      {QString(), ThemeMode::system},                {true, ThemeMode::system},
      {QStringList{QStringLiteral("dark")}, ThemeMode::system},
  };
  for (const auto& [stored, expected] : cases) {
    // Each round overwrites the same key, so the cases do not need a fresh store.
    seed(prefs::kThemeMode, stored);
    EXPECT_EQ(toolkit::waitFor(readStoredSettings()).themeMode(), expected)
        << (stored.index() == 2 ? std::get<QString>(stored).toStdString() : "a value of another type");
  }
}

struct WrongTypeCase {
  std::string_view key;
  PreferenceValue stored;
};

// No conversion is attempted: the integer 1 does not turn the kill switch on, and the text "true"
// does not turn split tunneling on.
TEST_F(StoredSettingsTest, AValueOfAnotherTypeReadsAsAbsent) {
  const WrongTypeCase cases[] = {
      {prefs::kNotifications, QStringLiteral("false")}, {prefs::kNotifications, qint64{0}},
      {prefs::kKillSwitch, qint64{1}},                  {prefs::kSplitTunneling, QStringLiteral("true")},
      {prefs::kAutoConnect, QStringList{QStringLiteral("true")}},
      {prefs::kAutoConnectNetworkType, true},
  };
  for (const auto& [key, stored] : cases) seed(key, stored);
  EXPECT_EQ(toolkit::waitFor(readStoredSettings()), AppSettings());
}

TEST_F(StoredSettingsTest, SavedRecordsComeBackAfterARestartWithTheirTypes) {
  // The second and third records hold opposite flags, so each flag is saved both ways. The record
  // with a network type must come last: saving an absent one leaves the key alone, so "cellular"
  // would still be there for a later record.
  const AppSettings records[] = {
      AppSettings(),
      AppSettings({ThemeMode::light, true, false, true, false, std::nullopt}),
      AppSettings({ThemeMode::dark, false, true, false, true, QStringLiteral("cellular")}),
  };
  for (const AppSettings& record : records) {
    toolkit::waitFor(saveSettings(record));
    // Restarting before the comparison makes the record come from the file.
    const auto restarted = restartedStore();
    EXPECT_EQ(toolkit::waitFor(readStoredSettings()), record);
    // The typed getters throw on a value of another type, so these lines also check how each value
    // was stored.
    EXPECT_EQ(restarted->getString(prefs::kThemeMode), themeModeName(record.themeMode()));
    EXPECT_EQ(restarted->getBool(prefs::kKillSwitch), record.killSwitch());
    EXPECT_EQ(restarted->getBool(prefs::kSplitTunneling), record.splitTunneling());
    EXPECT_EQ(restarted->getBool(prefs::kAutoConnect), record.autoConnect());
    EXPECT_EQ(restarted->getBool(prefs::kNotifications), record.notifications());
  }
}

TEST_F(StoredSettingsTest, AStoredNetworkTypeIsWrittenBackUnchanged) {
  seed(prefs::kAutoConnectNetworkType, QStringLiteral("wifi"));
  // Changing one switch carries the network type along in the copy, and the save then writes it
  // again.
  const AppSettings toggled = toolkit::waitFor(readStoredSettings()).copyWith({.killSwitch = true});
  toolkit::waitFor(saveSettings(toggled));
  const auto restarted = restartedStore();
  EXPECT_EQ(restarted->getString(prefs::kAutoConnectNetworkType), QStringLiteral("wifi"));
  EXPECT_EQ(restarted->getBool(prefs::kKillSwitch), true);
}

TEST_F(StoredSettingsTest, AnAbsentNetworkTypeStaysAbsent) {
  toolkit::waitFor(saveSettings(AppSettings().copyWith({.autoConnect = true})));
  EXPECT_EQ(restartedStore()->getString(prefs::kAutoConnectNetworkType), std::nullopt);
  // Looks at the raw bytes, since an absent read alone would not prove that the key was left out
  // of the file.
  EXPECT_FALSE(readFileBytes(preferencesFilePath()).contains("auto_connect_network_type"));
}

TEST_F(StoredSettingsTest, ASavedToggleIsReadableBeforeTheSaveCompletes) {
  const auto current = store();
  // The task runs as soon as it is called, up to its first real suspension. The store was obtained
  // above, so the new values are in memory before anything is awaited.
  auto save = saveSettings(AppSettings().copyWith({.themeMode = ThemeMode::dark, .killSwitch = true}));
  EXPECT_EQ(tryReadBool(*current, prefs::kKillSwitch), true);
  EXPECT_EQ(tryReadString(*current, prefs::kThemeMode), QStringLiteral("dark"));
  // With no file on disk yet, the two reads above can only have come from memory.
  EXPECT_FALSE(QFileInfo::exists(preferencesFilePath()));  // not yet saved
  // The task is moved in because it cannot be copied.
  toolkit::waitFor(std::move(save));
  EXPECT_EQ(restartedStore()->getBool(prefs::kKillSwitch), true);
}

TEST_F(StoredSettingsTest, ASaveWithAFailedWriteFailsAndKeepsTheNewValuesInMemory) {
  // Obtained before the path is blocked, so that the failure arises in the writes and not in
  // getting the store.
  const auto current = store();
  ASSERT_TRUE(writeFileBytes(QFileInfo(preferencesFilePath()).absolutePath(), "a file where the folder belongs"));
  EXPECT_THROW(toolkit::waitFor(saveSettings(AppSettings().copyWith({.splitTunneling = true}))), PreferencesError);
  // The failed save is not rolled back: memory keeps the new value although the file does not have
  // it.
  EXPECT_EQ(tryReadBool(*current, prefs::kSplitTunneling), true);
}

// Covers the tasks that return a plain bool too: they throw here, and do not answer false.
TEST_F(StoredSettingsTest, EveryOperationFailsWhenTheStoreCannotBeObtained) {
  makeStoreUnobtainable();
  EXPECT_THROW(toolkit::waitFor(readStoredSettings()), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(saveSettings(AppSettings())), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(readBiometricEnabled()), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(setBiometricEnabled(true)), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(readCrashConsent()), PreferencesError);
}

struct OneKeyCase {
  // No value means that nothing is seeded and the key stays as it was.
  std::optional<PreferenceValue> stored;
  bool expected;
};

// The unseeded case must come first, because later rounds leave their value under the same key.
// Text and integers that look true still read as false.
const OneKeyCase kOneKeyCases[] = {
    {std::nullopt, false},
    {true, true},
    {false, false},
    {QStringLiteral("true"), false},
    {qint64{1}, false},
};

TEST_F(StoredSettingsTest, ReadBiometricEnabledIsTheStoredBoolElseFalse) {
  for (const auto& [stored, expected] : kOneKeyCases) {
    if (stored) seed(prefs::kBiometricEnabled, *stored);
    EXPECT_EQ(toolkit::waitFor(readBiometricEnabled()), expected);
  }
}

TEST_F(StoredSettingsTest, ReadCrashConsentIsTheStoredBoolElseFalse) {
  for (const auto& [stored, expected] : kOneKeyCases) {
    if (stored) seed(prefs::kCrashConsent, *stored);
    EXPECT_EQ(toolkit::waitFor(readCrashConsent()), expected);
  }
}

TEST_F(StoredSettingsTest, SetBiometricEnabledStoresABool) {
  // Starts from a value of another type, to show that the write replaces it with a bool.
  seed(prefs::kBiometricEnabled, QStringLiteral("yes"));
  EXPECT_TRUE(toolkit::waitFor(setBiometricEnabled(true)));
  EXPECT_TRUE(toolkit::waitFor(readBiometricEnabled()));
  EXPECT_EQ(restartedStore()->getBool(prefs::kBiometricEnabled), true);
  EXPECT_TRUE(toolkit::waitFor(setBiometricEnabled(false)));
  // Writing false must store false; the typed getter tells that apart from a removed key, which
  // would read as absent.
  EXPECT_EQ(restartedStore()->getBool(prefs::kBiometricEnabled), false);
}

TEST_F(StoredSettingsTest, SetBiometricEnabledReportsAFailedWrite) {
  // Loads the shared store while the path is still usable; the later call then reaches the write
  // itself.
  store();
  ASSERT_TRUE(writeFileBytes(QFileInfo(preferencesFilePath()).absolutePath(), "a file where the folder belongs"));
  // A failed write is told by the result here, whereas saveSettings throws.
  EXPECT_FALSE(toolkit::waitFor(setBiometricEnabled(true)));
}

struct TryReadCase {
  const char* name;
  std::optional<PreferenceValue> stored;
  std::optional<bool> asBool;
  std::optional<QString> asString;
};

// The case name doubles as the key, so the cases do not disturb one another. Empty text counts as
// present: it reads back as an empty string and not as absent.
TEST_F(StoredSettingsTest, TryReadsGiveAbsentForMissingKeysAndOtherTypes) {
  const TryReadCase cases[] = {
      {"missing", std::nullopt, std::nullopt, std::nullopt},
      {"bool", true, true, std::nullopt},
      {"text", QStringLiteral("true"), std::nullopt, QStringLiteral("true")},
      {"empty_text", QString(), std::nullopt, QString()},
      {"int", qint64{1}, std::nullopt, std::nullopt},
      {"list", QStringList{QStringLiteral("true")}, std::nullopt, std::nullopt},
  };
  const auto current = store();
  for (const auto& [name, stored, asBool, asString] : cases) {
    if (stored) seed(name, *stored);
    // Both helpers read the same key, so a stored value satisfies at most one of them, and lists
    // and integers satisfy neither.
    EXPECT_EQ(tryReadBool(*current, name), asBool) << name;
    EXPECT_EQ(tryReadString(*current, name), asString) << name;
  }
}

}  // namespace
}  // namespace morvane
