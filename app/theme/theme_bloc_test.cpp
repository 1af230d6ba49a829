/*
 * Checks which stored values change the theme mode, when listeners hear of a change, and what is
 * left when the store fails. Each test has its own sandbox and bloc; waitFor() runs a coroutine to
 * its end. Failures are made on the disk, by putting a file where the folder belongs or a folder
 * where the file belongs.
 */
#include "app/theme/theme_bloc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class ThemeBlocTest : public testing::Test {
 protected:
  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }

  // The store as the next start of the app loads it from its file.
  std::shared_ptr<PreferencesStore> restartedStore() {
    PreferencesStore::resetInstanceForTesting();
    return store();
  }

  PreferencesSandbox sandbox_;
  std::shared_ptr<ThemeBloc> bloc_ = std::make_shared<ThemeBloc>();
};

struct ThemeLoadCase {
  const char* name;
  ThemeMode before;
  std::optional<PreferenceValue> stored;
  ThemeMode after;
};

// Each case starts from a mode that would give a wrong load away: with dark set before, falling
// back to system on "sepia" would show. The "system" case starts from dark too, as from system a
// load that did nothing would pass.
TEST_F(ThemeBlocTest, LoadAppliesOnlyTheThreeModeNames) {
  const ThemeLoadCase cases[] = {
      {"light", ThemeMode::system, QStringLiteral("light"), ThemeMode::light},
      {"dark", ThemeMode::system, QStringLiteral("dark"), ThemeMode::dark},
      {"system", ThemeMode::dark, QStringLiteral("system"), ThemeMode::system},
      {"unknown text", ThemeMode::dark, QStringLiteral("sepia"), ThemeMode::dark},
      {"other case", ThemeMode::light, QStringLiteral("Dark"), ThemeMode::light},
      {"empty text", ThemeMode::dark, QStringLiteral(""), ThemeMode::dark},
      {"other type", ThemeMode::light, true, ThemeMode::light},
      {"nothing stored", ThemeMode::dark, std::nullopt, ThemeMode::dark},
  };
  for (const auto& [name, before, stored, after] : cases) {
    SCOPED_TRACE(name);
    // This also writes the mode to the store, so the case's stored value, or its removal, has to
    // come after it.
    toolkit::waitFor(bloc_->setThemeMode(before));
    if (stored) {
      ASSERT_TRUE(toolkit::waitFor(writeValue(*store(), prefs::kThemeMode, *stored)));
    } else {
      ASSERT_TRUE(toolkit::waitFor(store()->remove(prefs::kThemeMode)));
    }
    toolkit::waitFor(bloc_->loadThemeMode());
    EXPECT_EQ(bloc_->state(), after);
  }
}

TEST_F(ThemeBlocTest, SetShowsTheModeAtOnceAndStoresItsName) {
  std::vector<ThemeMode> delivered;
  // Held for the whole test to keep listening. Subscribing alone delivers nothing: the list holds
  // just dark after the first change, without the system mode from before.
  auto subscription = bloc_->listen([&](ThemeMode mode) { delivered.push_back(mode); });

  auto write = bloc_->setThemeMode(ThemeMode::dark);
  EXPECT_EQ(delivered, std::vector<ThemeMode>{ThemeMode::dark});
  toolkit::waitFor(std::move(write));
  EXPECT_EQ(restartedStore()->getString(prefs::kThemeMode), QStringLiteral("dark"));

  toolkit::waitFor(bloc_->setThemeMode(ThemeMode::system));
  EXPECT_EQ(restartedStore()->getString(prefs::kThemeMode), QStringLiteral("system"));
  EXPECT_EQ(delivered, (std::vector<ThemeMode>{ThemeMode::dark, ThemeMode::system}));
}

TEST_F(ThemeBlocTest, AFailingWriteKeepsTheModeForThisRun) {
  // Loaded once while the folder's path is still free, so that the later failure comes from the
  // write and not from loading.
  store();
  ASSERT_TRUE(writeFileBytes(QFileInfo(preferencesFilePath()).absolutePath(), "a file where the folder belongs"));

  toolkit::waitFor(bloc_->setThemeMode(ThemeMode::light));
  EXPECT_EQ(bloc_->state(), ThemeMode::light);
}

TEST_F(ThemeBlocTest, AStoreThatCannotBeLoadedLeavesTheModeAndTakesNoWrite) {
  // A folder at the file's own path makes loading itself fail, so setThemeMode() below has no
  // store to write to and still keeps the mode it emitted.
  ASSERT_TRUE(QDir().mkpath(preferencesFilePath()));

  toolkit::waitFor(bloc_->loadThemeMode());
  EXPECT_EQ(bloc_->state(), ThemeMode::system);
  toolkit::waitFor(bloc_->setThemeMode(ThemeMode::dark));
  EXPECT_EQ(bloc_->state(), ThemeMode::dark);
}

}  // namespace
}  // namespace morvane
