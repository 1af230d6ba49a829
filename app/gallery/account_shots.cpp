/*
 * Builds sample pictures of the account screens from made-up data, with no server behind them.
 * Registration hands over a builder per shot; when one runs, the shot's language is set first and
 * the screen is then made inside a PageShot, whose settings holder already shows the wanted state.
 * The export screen gets its data from a fetch coroutine instead, one that answers, stalls or
 * throws. The dialog shots lay the dialog's content over such a page with OverlayShot.
 */
#include "app/gallery/account_shots.h"

#include <QCoroTimer>
#include <QLineEdit>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "app/account/account_dialogs.h"
#include "app/account/change_password_screen.h"
#include "app/account/devices_screen.h"
#include "app/account/edit_profile_screen.h"
#include "app/account/export_data_screen.h"
#include "app/account/sessions_screen.h"
#include "app/components/app_text_field.h"
#include "app/gallery/app_looks.h"
#include "app/gallery/overlay_shot.h"
#include "app/settings/settings_bloc.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using toolkit::ui::Shot;
using toolkit::ui::ShotContext;

// A holder with nothing behind it that shows the state it is given.
class ShotSettingsBloc final : public SettingsBloc {
 public:
  ShotSettingsBloc() : SettingsBloc(nullptr, nullptr, nullptr) {}
  // Sets the state directly through the base class, so no event has to be handled to reach it.
  void show(SettingsState state) { emitState(std::move(state)); }
};

// A page filling the shot, with the holder it reads.
class PageShot final : public QWidget {
 public:
  using Build = std::function<QWidget*(std::shared_ptr<SettingsBloc>)>;

  PageShot(SettingsState state, const Build& build) : bloc_(std::make_shared<ShotSettingsBloc>()) {
    // The state goes in before the screen is built, so a screen that reads the holder in its
    // constructor already finds it.
    bloc_->show(std::move(state));
    page_ = build(bloc_);
    page_->setParent(this);
  }
  // Runs while the page still exists: as a child widget it is deleted later, by the QWidget
  // destructor.
  ~PageShot() override { bloc_->close(); }

 protected:
  // There is no layout, so the page is given the full area by hand on each resize.
  void resizeEvent(QResizeEvent*) override { page_->setGeometry(rect()); }

 private:
  std::shared_ptr<ShotSettingsBloc> bloc_;
  QWidget* page_;
};

// The trailing Z makes Qt::ISODate yield a UTC time, so 08:42 stays 08:42 UTC whatever the
// machine's zone.
QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

std::vector<Device> devices() {
  return {{"d1", "ada-desktop", "linux", true}, {"d2", "Pixel 8", "android", false},
          {"d3", "Office PC", "windows", false}, {"d4", "Living Room", "android_tv", false}};
}

std::vector<Session> sessions() {
  return {{"s1", "MorvaneVPN App", utc("2026-12-16T08:42:00Z"), true},
          {"s2", "Chrome browser", utc("2026-12-02T19:05:00Z"), false},
          {"s3", "Android device", utc("2026-11-21T07:30:00Z"), false}};
}

SettingsState loaded() { return SettingsState{}.copyWith({.status = SettingsStatus::loaded}); }

QWidget* devicesPage(SettingsState state) {
  return new PageShot(std::move(state), [](std::shared_ptr<SettingsBloc> bloc) {
    return new DevicesScreen(std::move(bloc), shotRouter());
  });
}

QWidget* sessionsPage(SettingsState state) {
  return new PageShot(std::move(state), [](std::shared_ptr<SettingsBloc> bloc) {
    return new SessionsScreen(std::move(bloc), shotRouter());
  });
}

// The form as a submit with these texts leaves it.
QWidget* changePasswordPage(const QString& current, const QString& next, const QString& confirmation) {
  return new PageShot(loaded(), [=](std::shared_ptr<SettingsBloc> bloc) {
    auto* screen = new ChangePasswordScreen(std::move(bloc), shotRouter());
    // With three empty texts the form is left untouched and nothing is submitted. One text is
    // enough to submit: the errors shot passes an empty current password, "short" and "Short", so
    // the click comes with two texts that differ in case.
    if (!current.isEmpty() || !next.isEmpty() || !confirmation.isEmpty()) {
      screen->currentField()->lineEdit()->setText(current);
      screen->newField()->lineEdit()->setText(next);
      screen->confirmField()->lineEdit()->setText(confirmation);
      screen->updateButton()->click();
    }
    return screen;
  });
}

QWidget* exportPage(ExportDataScreen::Fetch fetch) {
  return new PageShot(loaded(), [fetch](std::shared_ptr<SettingsBloc>) {
    return new ExportDataScreen(fetch, shotRouter());
  });
}

QCoro::Task<Json> neverAnswers() {
  // Stays suspended for an hour, so the screen is drawn still waiting for its data.
  co_await QCoro::sleepFor(std::chrono::hours(1));
  co_return Json();
}

QCoro::Task<Json> fails() {
  throw std::runtime_error("no export");
  // Never reached, but the co_return makes this a coroutine, so the exception is raised through
  // the task; a plain function would throw at the call itself.
  co_return Json();
}

QCoro::Task<Json> answers() {
  // The line breaks in the raw string fall between JSON tokens, so they don't matter to the
  // parser; ordered_json keeps the keys in the order written here.
  co_return Json::parse(R"({"user":{"id":"u-1","email":"ada@example.com","firstName":"Ada","lastName":"Lovelace",
    "username":"ada"},"devices":[{"id":"d1","name":"ada-desktop","platform":"linux","isCurrent":true}],
    "connections":[{"id":"c1","nodeId":"de-fra-1","protocol":"Nimbrel","startedAt":"2026-12-16T08:45:00Z",
    "endedAt":null}]})");
}

// The builder is copied into the shot, since it runs after this function has returned.
Shot shot(const char* name, std::function<QWidget*()> build) {
  return {QString::fromLatin1(name), kPhoneShot, [build](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            return build();
          }};
}

}  // namespace

void registerAccountShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(shot("devices", [] { return devicesPage(loaded().copyWith({.devices = devices()})); }));
  registry.addShot(shot("devices-loading", [] {
    return devicesPage(SettingsState{}.copyWith({.status = SettingsStatus::loading}));
  }));
  registry.addShot(shot("devices-empty", [] { return devicesPage(loaded()); }));
  registry.addShot(shot("remove-device-dialog", [] {
    return new OverlayShot(devicesPage(loaded().copyWith({.devices = devices()})),
                           removeDeviceDialogContent(QStringLiteral("Pixel 8"), {}), OverlayShot::Place::centre, 28);
  }));
  registry.addShot(shot("sessions", [] { return sessionsPage(loaded().copyWith({.sessions = sessions()})); }));
  registry.addShot(shot("sessions-empty", [] { return sessionsPage(loaded()); }));
  registry.addShot(shot("sign-out-others-dialog", [] {
    return new OverlayShot(sessionsPage(loaded().copyWith({.sessions = sessions()})), signOutOthersDialogContent({}),
                           OverlayShot::Place::centre, 28);
  }));
  registry.addShot(shot("change-password", [] { return changePasswordPage({}, {}, {}); }));
  registry.addShot(shot("change-password-errors", [] {
    return changePasswordPage({}, QStringLiteral("short"), QStringLiteral("Short"));
  }));
  registry.addShot(shot("edit-profile", [] {
    User user;
    user.id = QStringLiteral("u-1");
    user.email = QStringLiteral("ada@example.com");
    user.firstName = QStringLiteral("Ada");
    user.lastName = QStringLiteral("Lovelace");
    user.username = QStringLiteral("ada");
    // The user is captured by value; the holder is ignored here, because the editor is handed its
    // user directly.
    return new PageShot(loaded(), [user](std::shared_ptr<SettingsBloc>) {
      return new EditProfileScreen(user, nullptr, nullptr, shotRouter());
    });
  }));
  registry.addShot(shot("export-data", [] { return exportPage(answers); }));
  registry.addShot(shot("export-data-loading", [] { return exportPage(neverAnswers); }));
  registry.addShot(shot("export-data-error", [] { return exportPage(fails); }));
}

}  // namespace morvane
