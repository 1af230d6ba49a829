/*
 * Builds the pictures of the update dialogs. The dialogs are made directly, with a made-up offer
 * or a fixed progress, and no update check runs. DialogShot stands in for the page and the modal
 * layer: it owns the dialog's content, centres it and paints the page, the scrim and the panel
 * behind it.
 */
#include "app/gallery/update_shots.h"

#include <QPainter>
#include <memory>

#include "app/gallery/app_looks.h"
#include "app/theme/app_colors.h"
#include "app/update/update_dialogs.h"

namespace morvane {
namespace {

using toolkit::ui::ShotContext;

// A dialog as it shows over the page: the page's colour under a scrim, the
// dialog's dark surface in the middle.
class DialogShot final : public QWidget {
 public:
  // Ownership passes from the unique_ptr to Qt's parent link, so the content is deleted with this
  // view and content_ stays a plain pointer.
  explicit DialogShot(std::unique_ptr<QWidget> content) : content_(content.release()) { content_->setParent(this); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The content keeps its preferred size and is centred: a hint 300 wide in a view 400 wide
    // starts at x 50.
    const QSize size = content_->sizeHint();
    content_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::of(this).background);
    // Has to follow the page colour, which it darkens: at alpha 130 of 255, a white page comes out
    // at about 125 per channel.
    painter.fillRect(rect(), QColor(0, 0, 0, 130));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The panel is dark in every look, unlike the page behind it, and takes its place from the
    // content's geometry.
    painter.setBrush(AppColors::dark().surface);
    painter.drawRoundedRect(QRectF(content_->geometry()), 28, 28);
  }

 private:
  QWidget* content_;
};

UpdateInfo offer(bool withNotes) {
  UpdateInfo info{QStringLiteral("1.0.2"), QStringLiteral("https://www.example.com/setup.exe"), std::nullopt,
                  std::nullopt};
  if (withNotes) info.notes = QStringLiteral("Faster reconnects after sleep and a fix for the kill switch on Wi-Fi.");
  return info;
}

toolkit::ui::Shot availableShot(const QString& name, bool withNotes) {
  return {name, kPhoneShot, [withNotes](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            return new DialogShot(std::make_unique<UpdateAvailableDialog>(offer(withNotes),
                                                                          toolkit::ui::ModalCloser<bool>()));
          }};
}

toolkit::ui::Shot progressShot(const QString& name, double value) {
  return {name, kPhoneShot, [value](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            auto progress = std::make_shared<UpdateProgress>();
            // Set before the dialog is made, so the dialog has the value from the start. It is a
            // fraction: 0.42 stands for 42 %.
            progress->set(value);
            return new DialogShot(std::make_unique<UpdateProgressDialog>(progress));
          }};
}

}  // namespace

void registerUpdateShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(availableShot(QStringLiteral("update-available"), true));
  registry.addShot(availableShot(QStringLiteral("update-available-plain"), false));
  registry.addShot(progressShot(QStringLiteral("update-progress"), 0.42));
  registry.addShot(progressShot(QStringLiteral("update-progress-unknown"), 0));
}

}  // namespace morvane
