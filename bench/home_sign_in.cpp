// Signs an account in as the app would, for scripts/bench-home: through the
// app's own sign-in against the configured backend ($MORVANE_CONFIG), so the
// session lands in the platform's credential store, and the current consent
// in the preferences. The program started next finds a signed-in user.
//   home_sign_in EMAIL PASSWORD

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "app/auth/auth_api.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/config_file.h"
#include "app/backend/token_store.h"
#include "app/privacy/consent_version.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "toolkit/testing/wait_for.h"

int main(int argc, char** argv) {
  using namespace morvane;
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: home_sign_in EMAIL PASSWORD\n");
    return 2;
  }
  try {
    AppConfig::set(loadConfigFile(configFilePath()).app);
  } catch (const ConfigFileError& error) {
    std::fprintf(stderr, "home_sign_in: %s\n", error.what());
    return 1;
  }
  auto tokens = std::make_shared<TokenStore>();
  auto client = std::make_shared<ApiClient>(*tokens);
  AuthRepository repository(std::make_shared<AuthApi>(client), tokens);
  const auto result =
      toolkit::waitFor(repository.login(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])));
  const bool signedIn = result.fold(
      [](const AppFailure& failure) {
        std::fprintf(stderr, "home_sign_in: %s\n", qPrintable(failure.message()));
        return false;
      },
      [](const LoginResult&) { return true; });
  if (!signedIn) return 1;
  const auto store = toolkit::waitFor(PreferencesStore::instance());
  toolkit::waitFor(store->setBool(prefs::kTermsAccepted, true));
  toolkit::waitFor(store->setString(prefs::kConsentVersion, QString::fromLatin1(kCurrentConsentVersion)));
  return 0;
}
