/*
 * Feeds LinearProgressPainter from the ProgressIndicator base on each paint, adding the theme's
 * surface variant as the fallback track colour and the layout direction, which decides the edge
 * the bar fills from.
 */
#include "toolkit/ui/controls/linear_progress.h"

#include <QPainter>

#include "toolkit/ui/controls/linear_progress_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {
// Equal to the cycle length in the painter, so the edge times given there are real milliseconds.
constexpr std::chrono::milliseconds kLinearCycle{1800};
}  // namespace

LinearProgress::LinearProgress(QWidget* parent) : ProgressIndicator(kLinearCycle, parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LinearProgress::sizeHint() const { return {160, 4}; }

void LinearProgress::paintEvent(QPaintEvent*) {
  LinearProgressPainter painter{
      .value = value(),
      .phase = phase(LinearProgressPainter::kStillPhase),
      .colour = shownColour(),
      .trackColour = shownTrackColour(themeOf(this).colours.surfaceVariant),
      .rightToLeft = layoutDirection() == Qt::RightToLeft,
  };
  QPainter qp(this);
  painter.paint(qp, size());
}

}  // namespace toolkit::ui

#include "moc_linear_progress.cpp"
