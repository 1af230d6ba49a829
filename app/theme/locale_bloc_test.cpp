/*
 * Checks that the language choice reaches the state, the preferences file and a later start. Each
 * test works in a PreferencesSandbox and runs the coroutines to their end with waitFor(). To see
 * what was really written, a test drops the store instance and loads a new one from the file.
 */
#include "app/theme/locale_bloc.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <optional>

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class LocaleBlocTest : public testing::Test {
 protected:
  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }

  // The store as the next start of the app loads it from its file.
  std::shared_ptr<PreferencesStore> restartedStore() {
    PreferencesStore::resetInstanceForTesting();
    return store();
  }

  // Declared before the bloc, so the sandbox is in place first and goes last.
  PreferencesSandbox sandbox_;
  std::shared_ptr<LocaleBloc> bloc_ = std::make_shared<LocaleBloc>();
};

struct LoadCase {
  const char* name;
  std::optional<PreferenceValue> stored;
  std::optional<QLocale> loaded;
};

TEST_F(LocaleBlocTest, LoadTakesAStoredLanguageCodeAndNothingElse) {
  const LoadCase cases[] = {
      {"german", QStringLiteral("de"), QLocale(QLocale::German)},
      {"arabic", QStringLiteral("ar"), QLocale(QLocale::Arabic)},
      {"empty text", QStringLiteral(""), std::nullopt},
      {"other type", qint64{7}, std::nullopt},
      {"nothing stored", std::nullopt, std::nullopt},
  };
  for (const auto& [name, stored, loaded] : cases) {
    SCOPED_TRACE(name);
    // A new bloc for each case, so a language loaded by an earlier one cannot pass for this one's
    // result.
    auto bloc = std::make_shared<LocaleBloc>();
    if (stored) {
      ASSERT_TRUE(toolkit::waitFor(writeValue(*store(), prefs::kAppLocale, *stored)));
    }
    toolkit::waitFor(bloc->loadLocale());
    EXPECT_EQ(bloc->state(), loaded);
    ASSERT_TRUE(toolkit::waitFor(store()->remove(prefs::kAppLocale)));
  }
}

TEST_F(LocaleBlocTest, SetStoresTheLanguageCodeAndNoneRemovesIt) {
  // Not awaited yet: the next line shows that the state has changed before the write is waited
  // for.
  auto write = bloc_->setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  EXPECT_EQ(bloc_->state(), QLocale(QLocale::Portuguese, QLocale::Portugal));
  toolkit::waitFor(std::move(write));
  EXPECT_EQ(restartedStore()->getString(prefs::kAppLocale), QStringLiteral("pt"));

  toolkit::waitFor(bloc_->setLocale(std::nullopt));
  EXPECT_EQ(bloc_->state(), std::nullopt);
  EXPECT_EQ(restartedStore()->getString(prefs::kAppLocale), std::nullopt);
}

TEST_F(LocaleBlocTest, AFailingWriteKeepsTheChoiceForThisRun) {
  // Loads the store while the folder's path is still free, so that only the write fails. A plain
  // file then takes that path, and no preferences file can be created below it.
  store();
  ASSERT_TRUE(writeFileBytes(QFileInfo(preferencesFilePath()).absolutePath(), "a file where the folder belongs"));

  toolkit::waitFor(bloc_->setLocale(QLocale(QLocale::French)));
  EXPECT_EQ(bloc_->state(), QLocale(QLocale::French));
}

}  // namespace
}  // namespace morvane
