/*
 * A widget shell round CircularProgressPainter: each paint gathers the value, phase and colours
 * from the ProgressIndicator base, adds the stroke width and hands them over with the widget's
 * size. The painter is rebuilt every time, so a setter only has to store its value and call
 * update().
 */
#include "toolkit/ui/controls/circular_progress.h"

#include <QPainter>

#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {
constexpr std::chrono::milliseconds kCircularCycle{5332};
}  // namespace

CircularProgress::CircularProgress(QWidget* parent) : ProgressIndicator(kCircularCycle, parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CircularProgress::setStrokeWidth(double width) {
  strokeWidth_ = width;
  update();
}

QSize CircularProgress::sizeHint() const { return {40, 40}; }

void CircularProgress::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  // The track colour passed in is the fallback: transparent while indeterminate, the theme's
  // surface variant when there is a value.
  CircularProgressPainter painter{
      .value = value(),
      .phase = phase(CircularProgressPainter::kStillPhase),
      .colour = shownColour(),
      .trackColour = shownTrackColour(isIndeterminate() ? QColor(Qt::transparent)
                                                        : theme.colours.surfaceVariant),
      .strokeWidth = strokeWidth_,
  };
  QPainter qp(this);
  painter.paint(qp, size());
}

}  // namespace toolkit::ui

#include "moc_circular_progress.cpp"
