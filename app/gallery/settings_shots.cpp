/*
 * Builds pictures of the settings screen, alone or beneath a sheet or dialog. SettingsShot owns
 * the bloc and fills itself with the screen; the overlay shots place a SettingsShot under an
 * OverlayShot with the dialog's content on top. In each builder the language is set before any
 * widget is made, because the widgets are constructed right after it.
 */
#include "app/gallery/settings_shots.h"

#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "app/gallery/app_looks.h"
#include "app/gallery/overlay_shot.h"
#include "app/settings/battery_optimization_dialog.h"
#include "app/settings/delete_account_dialog.h"
#include "app/settings/language_sheet.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_screen.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using toolkit::ui::Shot;
using toolkit::ui::ShotContext;

// The screen with the default settings; its holder has nothing behind it
// and is never asked for anything.
class SettingsShot final : public QWidget {
 public:
  // The bloc gets three null dependencies, so only its initial state can be shown.
  SettingsShot(bool flagsOn, bool scrolledToEnd) : bloc_(std::make_shared<SettingsBloc>(nullptr, nullptr, nullptr)) {
    SettingsScreenParts parts;
    // Gives the same answer for every flag name, so a flag added later follows along.
    parts.isFeatureEnabled = [flagsOn](std::string_view) { return flagsOn; };
    // `this` as parent makes Qt delete the screen; screen_ is only a borrowed pointer.
    screen_ = new SettingsScreen(bloc_, shotRouter(), std::move(parts), this);
    scrolledToEnd_ = scrolledToEnd;
  }
  // The bloc is closed while the screen still exists: child widgets are deleted later, in
  // QWidget's own destructor.
  ~SettingsShot() override { bloc_->close(); }

  SettingsScreen* screen() const { return screen_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    screen_->setGeometry(rect());
    // The scroll range depends on the size, so the jump follows setGeometry and is repeated at
    // each resize.
    if (scrolledToEnd_) {
      QScrollBar* bar = screen_->list()->verticalScrollBar();
      bar->setValue(bar->maximum());
    }
  }

 private:
  std::shared_ptr<SettingsBloc> bloc_;
  SettingsScreen* screen_;
  bool scrolledToEnd_ = false;
};

// Both flags are captured by value, and each build makes a new SettingsShot with its own bloc.
Shot settingsShot(const QString& name, bool flagsOn, bool scrolledToEnd) {
  return {name, kPhoneShot, [flagsOn, scrolledToEnd](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            return new SettingsShot(flagsOn, scrolledToEnd);
          }};
}

}  // namespace

void registerSettingsShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(settingsShot(QStringLiteral("settings"), true, false));
  registry.addShot(settingsShot(QStringLiteral("settings-end"), true, true));
  registry.addShot(settingsShot(QStringLiteral("settings-flags-off"), false, false));
  registry.addShot({QStringLiteral("language-sheet"), kPhoneShot, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      // Marks the language that suits the picture's direction: Arabic for right to
                      // left, English otherwise.
                      const QString chosen = context.direction == Qt::RightToLeft ? "ar" : "en";
                      // The overlay takes over both widgets. The sheet's callback does nothing, as
                      // no choice is made in a picture.
                      return new OverlayShot(new SettingsShot(true, false),
                          std::make_unique<LanguageSheet>(chosen, [](std::optional<QString>) {}),
                          OverlayShot::Place::bottom, 20);
                    }});
  registry.addShot({QStringLiteral("delete-account-dialog"), kPhoneShot, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      // The content is used directly, without opening a dialog; the empty argument
                      // leaves it with nothing to act on.
                      return new OverlayShot(new SettingsShot(true, false), deleteAccountDialogContent({}),
                                             OverlayShot::Place::centre, 28);
                    }});
  registry.addShot({QStringLiteral("battery-dialog"), kPhoneShot, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      return new OverlayShot(new SettingsShot(true, false), batteryOptimizationDialogContent({}),
                                             OverlayShot::Place::centre, 28);
                    }});
}

}  // namespace morvane
