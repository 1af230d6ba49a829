/*
 * Checks the bundled fonts by what Qt makes of them: the families it lists, the weights it
 * resolves and the pixels it paints, besides how the files are stored. Each test registers the
 * fonts itself, so it can run alone; within one process only the first call does the work.
 */
#include "toolkit/ui/theme/bundled_fonts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QResource>

#include "toolkit/ui/theme/text_style.h"

namespace toolkit::ui {
namespace {

TEST(BundledFonts, AfterRegistrationTheFourFamiliesAreThere) {
  ASSERT_TRUE(registerBundledFonts());
  const QStringList families = QFontDatabase::families();
  for (const QString& family :
       {fonts::inter, fonts::jetBrainsMono, fonts::materialIcons, fonts::notoColorEmoji}) {
    EXPECT_TRUE(families.contains(family)) << family.toStdString();
    // QFontInfo describes the font Qt really picked, so a silent substitute fails here even if the
    // family is listed.
    EXPECT_EQ(QFontInfo(QFont(family)).family(), family) << family.toStdString();
  }
}

TEST(BundledFonts, AreStoredUncompressedSoTheyAreReadInPlace) {
  ASSERT_TRUE(registerBundledFonts());
  const QDir folder(QStringLiteral(":/toolkit/ui/fonts"));
  ASSERT_FALSE(folder.isEmpty());
  for (const QString& file : folder.entryList(QDir::Files)) {
    // A compressed font would still load, but registerBundledFonts() would then unpack it onto the
    // heap.
    EXPECT_EQ(QResource(folder.filePath(file)).compressionAlgorithm(), QResource::NoCompression)
        << file.toStdString();
  }
}

TEST(BundledFonts, InterComesInTheWeightsTheScreensUse) {
  ASSERT_TRUE(registerBundledFonts());
  for (int weight : {300, 400, 500, 600, 700, 800}) {
    QFont font(fonts::inter);
    font.setWeight(QFont::Weight(weight));
    // If a weight were missing, Qt would pick another one and QFontInfo would report that.
    EXPECT_EQ(QFontInfo(font).weight(), weight);
  }
}

TEST(BundledFonts, AFlagInATextStyleIsPaintedInColourFromTheEmojiFont) {
  ASSERT_TRUE(registerBundledFonts());
  // The style names only Inter; the emoji family comes from style.font(), which adds it as the
  // second choice.
  const TextStyle style{.family = fonts::inter, .size = 32, .colour = Qt::black};
  QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(style.font());
    painter.setPen(style.colour);
    // The regional-indicator letters D and E: the German flag.
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUcs4(U"\U0001F1E9\U0001F1EA"));
  }
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Saturation runs from 0 to 255, and white, black and the greys between them have 0. More
      // than 100 of the 7200 pixels must pass 150.
      if (image.pixelColor(x, y).hsvSaturation() > 150) ++coloured;
    }
  }
  // Black text in Inter has no colour at all.
  EXPECT_GT(coloured, 100);
}

}  // namespace
}  // namespace toolkit::ui
