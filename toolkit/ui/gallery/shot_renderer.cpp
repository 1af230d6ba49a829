#include "toolkit/ui/gallery/shot_renderer.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

// Long enough for every run to end (a theme change, a floating label), the
// same for every shot so that looping spinners stand at the same frame.
constexpr std::chrono::milliseconds kSettle{10'000};

std::vector<QRect> geometries(const QWidget* root) {
  std::vector<QRect> all{root->geometry()};
  for (const QWidget* widget : root->findChildren<QWidget*>()) all.push_back(widget->geometry());
  return all;
}

// Runs every animation to its end and lets the layouts follow: a size that
// changes posts the next layout request, so go on until nothing moves.
void settle(FrameClock& clock, const QWidget* root) {
  clock.advance(kSettle);
  for (int round = 0; round < 50; ++round) {
    const std::vector<QRect> before = geometries(root);
    QCoreApplication::processEvents();
    if (geometries(root) == before) return;
  }
}

QString directionName(Qt::LayoutDirection direction) {
  return direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

// Leaves the frame clock frozen only while a shot is drawn.
class FrozenClock {
 public:
  FrozenClock() : clock_(FrameClock::forCurrentThread()) { clock_.freeze(clock_.now()); }
  ~FrozenClock() { clock_.unfreeze(); }
  FrameClock& operator*() { return clock_; }

 private:
  FrameClock& clock_;
};

}  // namespace

std::unique_ptr<QWidget> buildShotWindow(const Shot& shot, const Look& look,
                                         Qt::LayoutDirection direction) {
  auto root = std::make_unique<QWidget>();
  root->setLayoutDirection(direction);
  root->setAutoFillBackground(true);
  auto* host = new ThemeHost(root.get());
  host->setLightTheme(look.theme);
  host->setDarkTheme(look.theme);
  host->setMode(look.theme.brightness == Brightness::Dark ? ThemeMode::Dark : ThemeMode::Light);
  auto* layout = new QVBoxLayout(root.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shot.build({.look = look.name, .direction = direction}));
  root->resize(shot.size);
  return root;
}

QImage renderShot(const Shot& shot, const Look& look, Qt::LayoutDirection direction) {
  FrozenClock clock;
  // A steady caret, drawn on every picture alike.
  QApplication::setCursorFlashTime(0);
  std::unique_ptr<QWidget> root = buildShotWindow(shot, look, direction);
  root->show();
  if (!QTest::qWaitForWindowExposed(root.get())) {
    throw std::runtime_error("the shot's window was never shown");
  }
  root->activateWindow();
  if (!QTest::qWaitForWindowActive(root.get())) {
    throw std::runtime_error("the shot's window never became active, so nothing could be focused");
  }
  QCursor::setPos(root->mapToGlobal(QPoint(-1000, -1000)));
  // The window gives its first control the focus when it comes up.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  settle(*clock, root.get());

  QImage picture = root->grab().toImage();
  for (QWidget* control : root->findChildren<QWidget*>()) {
    if (!isShownFocusedInShot(control) || !control->isVisible()) continue;
    control->setFocus(Qt::TabFocusReason);
    settle(*clock, root.get());
    const QImage focused = root->grab().toImage();
    const QRect area(control->mapTo(root.get(), QPoint(0, 0)), control->size());
    const qreal scale = picture.devicePixelRatio();
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area, focused, pixels);
  }
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  return picture;
}

QStringList renderShots(const ShotRegistry& registry, const QString& folder) {
  QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) {
    throw std::runtime_error("cannot make the folder " + folder.toStdString());
  }
  QStringList written;
  for (const Shot& shot : registry.shots()) {
    for (const Look& look : registry.looks()) {
      for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const QString name =
            QStringLiteral("%1-%2-%3.png").arg(shot.name, look.name, directionName(direction));
        const QString path = dir.absoluteFilePath(name);
        if (!renderShot(shot, look, direction).save(path)) {
          throw std::runtime_error("cannot write " + path.toStdString());
        }
        written << path;
      }
    }
  }
  return written;
}

}  // namespace toolkit::ui
