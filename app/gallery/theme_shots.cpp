/*
 * Builds the two pictures that show a look's theme: its text roles and its colours. A builder
 * reads the translated title once and hands SpecimenView a paint function; the theme itself is
 * looked up at each paint through the view. The specimens do the drawing, and the view gives them
 * its size and layout direction.
 */
#include "app/gallery/theme_shots.h"

#include <QPainter>
#include <QWidget>
#include <functional>

#include "app/gallery/app_looks.h"
#include "app/gallery/theme_specimens.h"
#include "app/l10n/current_app_l10n.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

// Paints a specimen of the theme it is shown in.
class SpecimenView final : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, QSizeF, const QWidget&)>;

  // The accessible name carries the translated title, so a test can read the language of the shot
  // without reading pixels.
  SpecimenView(const QString& name, Paint paint) : paint_(std::move(paint)) { setAccessibleName(name); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A painter doesn't take the direction from its widget; without this line the specimens would
    // not mirror in a right-to-left shot.
    painter.setLayoutDirection(layoutDirection());
    paint_(painter, size(), *this);
  }

 private:
  Paint paint_;
};

}  // namespace

toolkit::ui::Shot themeTextShot() {
  return {QStringLiteral("theme-text"), QSize(640, 1280), [](const toolkit::ui::ShotContext& context) -> QWidget* {
            // This has to come before the texts are read, because the title and the sample are
            // copied into the paint function here and don't change afterwards.
            useShotLanguage(context);
            const AppL10n& texts = CurrentAppL10n::instance().texts();
            return new SpecimenView(
                texts.theme(), [title = texts.theme(), sample = texts.welcomeBack()](QPainter& painter, QSizeF size,
                                                                                      const QWidget& view) {
                  const TextRolesSpecimen specimen{toolkit::ui::themeOf(&view).text, AppColors::of(&view), title,
                                                   sample};
                  specimen.paint(painter, size);
                });
          }};
}

toolkit::ui::Shot themeColoursShot() {
  return {QStringLiteral("theme-colours"), QSize(640, 660), [](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            const QString title = CurrentAppL10n::instance().texts().appearance();
            return new SpecimenView(title, [title](QPainter& painter, QSizeF size, const QWidget& view) {
              const ColourSpecimen specimen{toolkit::ui::themeOf(&view), title};
              specimen.paint(painter, size);
            });
          }};
}

void registerThemeShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(themeTextShot());
  registry.addShot(themeColoursShot());
}

}  // namespace morvane
