/*
 * Plays one transition at a time from two pictures. run() stores them and restarts the progress,
 * each paint draws the frame for the eased value, and end() hides the cover and frees the
 * pictures. Visibility doubles as the running flag.
 */
#include "toolkit/ui/navigation/page_transition_cover.h"

#include <QPainter>
#include <utility>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/navigation/page_transition_painter.h"

namespace toolkit::ui {

PageTransitionCover::PageTransitionCover(QWidget* parent, std::chrono::milliseconds duration)
    : QWidget(parent), progress_(this, duration) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt will not clear the background, so paintEvent() has to fill every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
  connect(&progress_, &AnimationController::finished, this, &PageTransitionCover::end);
}

void PageTransitionCover::run(QPixmap from, QPixmap to, NavigationKind kind) {
  from_ = std::move(from);
  to_ = std::move(to);
  kind_ = kind;
  setGeometry(parentWidget()->rect());
  raise();
  // Shown before forward(): if the animation finishes at once, end() must have the last word.
  show();
  progress_.setValue(0);
  progress_.forward();
}

void PageTransitionCover::end() {
  hide();
  from_ = QPixmap();
  to_ = QPixmap();
}

void PageTransitionCover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  PageTransitionPainter(from_, to_, kind_, curves::fastOutSlowIn.transform(progress_.value()),
                        layoutDirection())
      .paint(painter, size());
}

}  // namespace toolkit::ui
