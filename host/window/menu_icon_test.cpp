/*
 * Renders icons from a scratch tree that the XDG variables point to, so the machine's own themes
 * play no part. Picture makes one-colour files; the colour of the rendered image tells which file
 * was used, and its size whether it was scaled.
 */
#include "host/window/menu_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "host/platform/testing/scoped_environment.h"

namespace morvane::host {
namespace {

using testing::ScopedEnvironment;

class MenuIconTest : public ::testing::Test {
 protected:
  // A one-colour picture of `side` pixels at `path` under the scratch folder.
  QString Picture(const QString& path, int side, QColor colour) {
    const QString file = scratch_.filePath(path);
    QDir().mkpath(QFileInfo(file).path());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(file));
    return file;
  }

  // An empty result decodes to a null image, whose size is not 32x32, so a failed lookup shows in
  // the size checks.
  QImage Render(const QString& icon) {
    const std::vector<std::uint8_t> png = RenderMenuIcon(icon.toStdString(), 32);
    return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  }

  // Declared before the two variables, whose values are paths inside it.
  QTemporaryDir scratch_;
  ScopedEnvironment dataHome_{"XDG_DATA_HOME", scratch_.filePath(QStringLiteral("user")).toStdString()};
  ScopedEnvironment dataDirs_{"XDG_DATA_DIRS", scratch_.filePath(QStringLiteral("system")).toStdString()};
};

TEST_F(MenuIconTest, FindsTheThemeIconNearestTheSizeAndDrawsIt32PixelsSquare) {
  Picture(QStringLiteral("system/icons/hicolor/48x48/apps/tool.png"), 48, Qt::blue);
  // Red can only come from the exact size, though the 48x48 file was made first.
  Picture(QStringLiteral("system/icons/hicolor/32x32/apps/tool.png"), 32, Qt::red);
  const QImage image = Render(QStringLiteral("tool"));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(MenuIconTest, ScalesOtherSizesAndReadsPixmapsAndAbsolutePaths) {
  Picture(QStringLiteral("user/icons/hicolor/256x256/apps/big.png"), 256, Qt::green);
  Picture(QStringLiteral("system/pixmaps/old.png"), 16, Qt::blue);
  const QString absolute = Picture(QStringLiteral("anywhere/file.png"), 64, Qt::red);
  // 256 and 64 pixels shrink and 16 grows; each ends at 32.
  for (const QString& icon : {QStringLiteral("big"), QStringLiteral("old"), absolute}) {
    const QImage image = Render(icon);
    EXPECT_EQ(image.size(), QSize(32, 32)) << icon.toStdString();
  }
}

TEST_F(MenuIconTest, AnIconThatCannotBeFoundOrReadGivesNothing) {
  const QString broken = scratch_.filePath(QStringLiteral("system/pixmaps/broken.png"));
  QDir().mkpath(QFileInfo(broken).path());
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  // In turn: an unknown name, a file that is not a picture, an absolute path without a file, and a
  // name refused for its slash.
  for (const QString& icon : {QStringLiteral("missing"), QStringLiteral("broken"), QStringLiteral("/no/such.png"),
                              QStringLiteral("../pixmaps/broken")}) {
    EXPECT_TRUE(RenderMenuIcon(icon.toStdString(), 32).empty()) << icon.toStdString();
  }
}

}  // namespace
}  // namespace morvane::host
