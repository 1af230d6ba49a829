/*
 * Grabs the progress widgets as images before and after the test clock moves by 400 ms and
 * compares them: unequal images mean motion, equal ones a still frame. Indeterminate widgets must
 * move unless reduced motion is on; a widget with a value must not. The reduced motion case also
 * runs the circular painter by hand and expects the widget to show the same pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/linear_progress.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

class ProgressIndicatorTest : public ControlsTest {};

TEST_F(ProgressIndicatorTest, IndeterminateIndicatorsMoveWithTheClock) {
  CircularProgress circular(&window);
  LinearProgress linear(&window);
  linear.setGeometry(0, 60, 200, 4);
  show();
  for (QWidget* indicator : std::initializer_list<QWidget*>{&circular, &linear}) {
    const QImage before = indicator->grab().toImage();
    advance(400ms);
    EXPECT_FALSE(before == indicator->grab().toImage()) << indicator->metaObject()->className();
  }
}

TEST_F(ProgressIndicatorTest, UnderReducedMotionTheyDrawOneStillFrame) {
  ReducedMotion::setEnabled(true);
  CircularProgress circular(&window);
  circular.setColour(Qt::white);
  LinearProgress linear(&window);
  linear.setGeometry(0, 60, 200, 4);
  show();
  for (QWidget* indicator : std::initializer_list<QWidget*>{&circular, &linear}) {
    const QImage before = indicator->grab().toImage();
    advance(400ms);
    EXPECT_TRUE(before == indicator->grab().toImage()) << indicator->metaObject()->className();
  }

  // The still frame is the painter's.
  QImage expected(circular.size(), QImage::Format_ARGB32_Premultiplied);
  // The comparison is pixel for pixel, so the hand-painted image needs the same backdrop that
  // shows in the grab where the arc does not reach.
  expected.fill(theme().pageBackground);
  QPainter painter(&expected);
  CircularProgressPainter{.value = std::nullopt,
                          .phase = CircularProgressPainter::kStillPhase,
                          .colour = Qt::white}
      .paint(painter, QSizeF(circular.size()));
  painter.end();
  // QImage's equality also compares the format, so the grab is converted first; otherwise equal
  // pixels could still count as different.
  const QImage shown = circular.grab().toImage().convertToFormat(expected.format());
  EXPECT_TRUE(shown == expected);
}

TEST_F(ProgressIndicatorTest, ADeterminateIndicatorStandsStill) {
  CircularProgress circular(&window);
  circular.setValue(0.4);
  show();
  const QImage before = circular.grab().toImage();
  advance(400ms);
  EXPECT_TRUE(before == circular.grab().toImage());
}

}  // namespace
}  // namespace toolkit::ui
