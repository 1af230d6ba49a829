#include "app/gallery/settings_shots.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "app/gallery/app_looks.h"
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

const QSize kPhone(430, 820);

// Screens drawn outside a router never count as shown, so they stay put.
toolkit::ui::Router& shotRouter() {
  static auto* router = new toolkit::ui::Router(
      [](toolkit::ui::Route&, const toolkit::ui::RouteError&) { return std::make_unique<QWidget>(); });
  return *router;
}

// The screen with the default settings; its holder has nothing behind it
// and is never asked for anything.
class SettingsShot final : public QWidget {
 public:
  SettingsShot(bool flagsOn, bool scrolledToEnd) : bloc_(std::make_shared<SettingsBloc>(nullptr, nullptr, nullptr)) {
    SettingsScreenParts parts;
    parts.isFeatureEnabled = [flagsOn](std::string_view) { return flagsOn; };
    screen_ = new SettingsScreen(bloc_, shotRouter(), std::move(parts), this);
    scrolledToEnd_ = scrolledToEnd;
  }
  ~SettingsShot() override { bloc_->close(); }

  SettingsScreen* screen() const { return screen_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    screen_->setGeometry(rect());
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

// Dims what lies below.
class Scrim final : public QWidget {
 public:
  explicit Scrim(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 130)); }
};

// A dialog's or sheet's rounded surface under its content.
class Panel final : public QWidget {
 public:
  Panel(std::unique_ptr<QWidget> content, double radius, bool topOnly, QWidget* parent)
      : QWidget(parent), content_(content.release()), radius_(radius), topOnly_(topOnly) {
    content_->setParent(this);
  }

  QSize sizeHint() const override { return content_->sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent*) override { content_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::of(this).surface);
    QRectF box(rect());
    if (topOnly_) box.adjust(0, 0, 0, radius_);
    painter.drawRoundedRect(box, radius_, radius_);
  }

 private:
  QWidget* content_;
  double radius_;
  bool topOnly_;
};

// The settings screen under a scrim, with a dialog in the middle or a sheet
// at the bottom, as the overlays show them.
class OverlayShot final : public QWidget {
 public:
  enum class Place { centre, bottom };

  OverlayShot(std::unique_ptr<QWidget> content, Place place, double radius)
      : place_(place),
        under_(new SettingsShot(true, false)),
        scrim_(new Scrim(this)),
        panel_(new Panel(std::move(content), radius, place == Place::bottom, this)) {
    under_->setParent(this);
    under_->lower();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    under_->setGeometry(rect());
    scrim_->setGeometry(rect());
    if (place_ == Place::centre) {
      const QSize size = panel_->sizeHint();
      panel_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    } else {
      const int shown = std::min(height() - 80, 640);
      panel_->setGeometry(0, height() - shown, width(), shown);
    }
  }

 private:
  Place place_;
  SettingsShot* under_;
  Scrim* scrim_;
  Panel* panel_;
};

Shot settingsShot(const QString& name, bool flagsOn, bool scrolledToEnd) {
  return {name, kPhone, [flagsOn, scrolledToEnd](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            return new SettingsShot(flagsOn, scrolledToEnd);
          }};
}

}  // namespace

void registerSettingsShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(settingsShot(QStringLiteral("settings"), true, false));
  registry.addShot(settingsShot(QStringLiteral("settings-end"), true, true));
  registry.addShot(settingsShot(QStringLiteral("settings-flags-off"), false, false));
  registry.addShot({QStringLiteral("language-sheet"), kPhone, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      const QString chosen = context.direction == Qt::RightToLeft ? "ar" : "en";
                      return new OverlayShot(
                          std::make_unique<LanguageSheet>(chosen, [](std::optional<QString>) {}),
                          OverlayShot::Place::bottom, 20);
                    }});
  registry.addShot({QStringLiteral("delete-account-dialog"), kPhone, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      return new OverlayShot(deleteAccountDialogContent({}), OverlayShot::Place::centre, 28);
                    }});
  registry.addShot({QStringLiteral("battery-dialog"), kPhone, [](const ShotContext& context) -> QWidget* {
                      useShotLanguage(context);
                      return new OverlayShot(batteryOptimizationDialogContent({}), OverlayShot::Place::centre, 28);
                    }});
}

}  // namespace morvane
