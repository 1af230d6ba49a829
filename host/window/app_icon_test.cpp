#include "host/window/app_icon.h"

#include <gtest/gtest.h>

#include <QImage>

namespace morvane::host {
namespace {

TEST(AppIconTest, TheBuiltInIconIsThe256PixelShield) {
  const QIcon icon = LoadAppIcon();
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(256, 256)});
  const QImage image = icon.pixmap(QSize(256, 256)).toImage();
  // Drawn on a clear background: the corners are empty, the middle is not.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(128, 128)), 255);
}

TEST(AppIconTest, AnImageThatCannotBeLoadedGivesTheStandardApplicationIcon) {
  const QIcon fallback = StandardApplicationIcon();
  ASSERT_FALSE(fallback.isNull());
  const QIcon icon = LoadAppIcon(":/icons/missing.png");
  EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage(), fallback.pixmap(QSize(32, 32)).toImage());
}

}  // namespace
}  // namespace morvane::host
