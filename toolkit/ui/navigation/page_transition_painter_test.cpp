/*
 * Paints single frames from a plain blue "before" and a plain red "after" picture into an image,
 * then reads back one pixel. The slides and the ends of the fade run as a table of cases; the
 * half-way fade has its own test, since its colour is a mix.
 */
#include "toolkit/ui/navigation/page_transition_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace toolkit::ui {
namespace {

const QColor kBefore(Qt::blue);
const QColor kAfter(Qt::red);

// As large as the target image, so a picture drawn at x 0 covers it completely.
QPixmap filled(const QColor& colour) {
  QPixmap picture(200, 100);
  picture.fill(colour);
  return picture;
}

struct Frame {
  NavigationKind kind;
  Qt::LayoutDirection direction;
  double t;
  int x;
  QColor seen;
};

// The sample points sit at page edges. For a push at t 0.9 the new page starts at x 20 and the old
// one, drifted by 45, ends at 155, so x 176 can only be the new page. For a pop at 0.5 the
// revealed page ends at 175, so x 180 must show the old page.
class PageTransitionPainterTest : public testing::TestWithParam<Frame> {};

TEST_P(PageTransitionPainterTest, DrawsThePagesWhereTheFrameHasThem) {
  const Frame& frame = GetParam();
  QImage image(200, 100, QImage::Format_ARGB32);
  // White is neither page's colour, so a gap between the pictures fails the check.
  image.fill(Qt::white);
  QPainter painter(&image);
  PageTransitionPainter(filled(kBefore), filled(kAfter), frame.kind, frame.t, frame.direction)
      .paint(painter, image.size());
  // Painting has to be finished before the image is read.
  painter.end();
  EXPECT_EQ(image.pixelColor(frame.x, 50), frame.seen) << "at x " << frame.x;
}

// Halfway, a pushed page covers the trailing half; the old one drifted by a
// quarter of a half width and still fills the leading edge.
INSTANTIATE_TEST_SUITE_P(
    Frames, PageTransitionPainterTest,
    testing::Values(Frame{NavigationKind::Push, Qt::LeftToRight, 0, 199, kBefore},
                    Frame{NavigationKind::Push, Qt::LeftToRight, 0.5, 0, kBefore},
                    Frame{NavigationKind::Push, Qt::LeftToRight, 0.5, 99, kBefore},
                    Frame{NavigationKind::Push, Qt::LeftToRight, 0.5, 100, kAfter},
                    Frame{NavigationKind::Push, Qt::LeftToRight, 0.9, 176, kAfter},
                    Frame{NavigationKind::Push, Qt::LeftToRight, 1, 0, kAfter},
                    Frame{NavigationKind::Push, Qt::RightToLeft, 0.5, 99, kAfter},
                    Frame{NavigationKind::Push, Qt::RightToLeft, 0.5, 100, kBefore},
                    Frame{NavigationKind::Push, Qt::RightToLeft, 0.5, 199, kBefore},
                    Frame{NavigationKind::Pop, Qt::LeftToRight, 0.5, 99, kAfter},
                    Frame{NavigationKind::Pop, Qt::LeftToRight, 0.5, 100, kBefore},
                    Frame{NavigationKind::Pop, Qt::LeftToRight, 0.5, 180, kBefore},
                    Frame{NavigationKind::Pop, Qt::RightToLeft, 0.5, 99, kBefore},
                    Frame{NavigationKind::Pop, Qt::RightToLeft, 0.5, 100, kAfter},
                    Frame{NavigationKind::Pop, Qt::LeftToRight, 1, 199, kAfter},
                    Frame{NavigationKind::Go, Qt::LeftToRight, 0, 10, kBefore},
                    Frame{NavigationKind::Go, Qt::LeftToRight, 1, 10, kAfter}));

TEST(PageTransitionPainterGoTest, CrossFadesHalfwayToAnEvenMix) {
  QImage image(200, 100, QImage::Format_ARGB32);
  QPainter painter(&image);
  PageTransitionPainter(filled(kBefore), filled(kAfter), NavigationKind::Go, 0.5, Qt::LeftToRight)
      .paint(painter, image.size());
  painter.end();
  const QColor mix = image.pixelColor(100, 50);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(mix.red(), 128, 1);
  EXPECT_NEAR(mix.blue(), 127, 1);
}

}  // namespace
}  // namespace toolkit::ui
