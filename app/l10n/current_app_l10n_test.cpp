/*
 * Checks the holder of the current texts: what it answers before and after texts are set, that
 * null is refused, and that showAppTexts stops with its owner. The first three tests use a holder
 * of their own. The last one has to use the process-wide instance, since showAppTexts reads and
 * listens to that one.
 */
#include "app/l10n/current_app_l10n.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "app/l10n/app_l10n_tables.h"

namespace morvane {
namespace {

TEST(CurrentAppL10nTest, AskingBeforeAnyTextsWereLoadedFails) {
  const CurrentAppL10n current;
  EXPECT_THROW(current.texts(), std::logic_error);
}

TEST(CurrentAppL10nTest, ViewsReadTheTextsLastSetAndHearOfEachChange) {
  CurrentAppL10n current;
  QSignalSpy changed(&current, &CurrentAppL10n::changed);

  current.setTexts(std::make_shared<AppL10nDe>());
  EXPECT_EQ(current.texts().signIn(), QStringLiteral("Anmelden"));
  EXPECT_EQ(changed.count(), 1);

  current.setTexts(std::make_shared<AppL10nEs>());
  EXPECT_EQ(current.texts().signIn(), QString::fromUtf8("Iniciar sesión"));
  EXPECT_EQ(changed.count(), 2);
}

TEST(CurrentAppL10nTest, NullTextsAreRefusedAndTheCurrentOnesStay) {
  CurrentAppL10n current;
  current.setTexts(std::make_shared<AppL10nRu>());
  // Made after the first setTexts(), so the count starts at 0 and a signal from the refused call
  // would show as 1.
  QSignalSpy changed(&current, &CurrentAppL10n::changed);

  EXPECT_THROW(current.setTexts(nullptr), std::invalid_argument);
  EXPECT_EQ(current.texts().signIn(), QString::fromUtf8("Войти"));
  EXPECT_EQ(changed.count(), 0);
}

TEST(CurrentAppL10nTest, ShownTextsFollowEachChangeWhileTheirOwnerLives) {
  CurrentAppL10n::instance().setTexts(std::make_shared<AppL10nEn>());
  QStringList shown;
  auto owner = std::make_unique<QObject>();
  showAppTexts(owner.get(), [&shown](const AppL10n& texts) { shown << texts.signIn(); });
  EXPECT_EQ(shown, QStringList{"Sign In"});

  CurrentAppL10n::instance().setTexts(std::make_shared<AppL10nDe>());
  EXPECT_EQ(shown, (QStringList{"Sign In", "Anmelden"}));

  // The next change still signals, but the list stays at two entries because the connection went
  // with owner.
  owner.reset();
  CurrentAppL10n::instance().setTexts(std::make_shared<AppL10nEn>());
  EXPECT_EQ(shown, (QStringList{"Sign In", "Anmelden"}));
}

}  // namespace
}  // namespace morvane
