/*
 * Renders the gallery and walks its widgets to hold the page to what gallery_page.h promises:
 * repeatable pictures, one for each look and direction, and a distinct accessible name per
 * control. Expected sizes and backgrounds are read from galleryShot() and the looks, not repeated
 * here.
 */
#include "toolkit/ui/gallery/gallery_page.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "toolkit/ui/controls/progress_indicator.h"
#include "toolkit/ui/controls/tab_bar.h"
#include "toolkit/ui/gallery/gallery_looks.h"
#include "toolkit/ui/gallery/shot_renderer.h"

namespace toolkit::ui {
namespace {

TEST(GalleryTest, DrawsTheSamePixelsEveryTime) {
  const Shot shot = galleryShot();
  const QImage first = renderShot(shot, galleryDarkLook(), Qt::LeftToRight);
  // The second render builds a new page, so the exact comparison fails if indeterminate progress
  // or the busy button is drawn at another moment of its animation.
  const QImage second = renderShot(shot, galleryDarkLook(), Qt::LeftToRight);
  EXPECT_EQ(first.size(), shot.size);
  EXPECT_TRUE(first == second);
}

TEST(GalleryTest, LooksAndDirectionsGiveDifferentPictures) {
  const Shot shot = galleryShot();
  const QImage dark = renderShot(shot, galleryDarkLook(), Qt::LeftToRight);
  const QImage light = renderShot(shot, galleryLightLook(), Qt::LeftToRight);
  const QImage mirrored = renderShot(shot, galleryDarkLook(), Qt::RightToLeft);
  // Pixel (2, 2) lies inside the page's margins of 32 and 28, where only the background shows.
  EXPECT_EQ(dark.pixelColor(2, 2), galleryDarkLook().theme.pageBackground);
  EXPECT_EQ(light.pixelColor(2, 2), galleryLightLook().theme.pageBackground);
  EXPECT_FALSE(dark == mirrored);
}

TEST(GalleryTest, WritesEveryShotInEveryLookAndBothDirections) {
  ShotRegistry registry;
  registerGallery(registry);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QStringList paths = renderShots(registry, folder.filePath(QStringLiteral("screens")));
  QStringList names;
  for (const QString& path : paths) {
    names << QFileInfo(path).fileName();
    EXPECT_EQ(QImage(path).size(), galleryShot().size) << path.toStdString();
  }
  EXPECT_EQ(names, (QStringList{"controls-dark-ltr.png", "controls-dark-rtl.png",
                                "controls-light-ltr.png", "controls-light-rtl.png"}));
}

TEST(GalleryTest, EveryControlHasAnAccessibleNameOfItsOwn) {
  std::unique_ptr<QWidget> window =
      buildShotWindow(galleryShot(), galleryDarkLook(), Qt::LeftToRight);
  window->show();
  QSet<QString> names;
  int controls = 0;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Tab focus finds the interactive controls, disabled ones included, since disabling leaves the
    // focus policy alone; progress indicators and the tab bar are admitted by type.
    const bool control = (widget->focusPolicy() & Qt::TabFocus) ||
                         qobject_cast<ProgressIndicator*>(widget) || qobject_cast<TabBar*>(widget);
    if (!control) continue;
    ++controls;
    const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
    EXPECT_FALSE(names.contains(name)) << name.toStdString();
    names.insert(name);
  }
  // gallery_page.h lists 6 text entries with 2 inner buttons, 11 buttons, 5 switches, 5 check
  // boxes, 5 progress bars, the tab bar, 5 row buttons and the switch inside a row: 41. More may
  // be added without changing this.
  EXPECT_GE(controls, 41);
  for (const char* expected : {"Email address", "Password", "Show password", "Sign in",
                               "Send reset link", "Switch on", "Checked box", "Loading",
                               "Server lists", "Kill Switch toggle", "Edit Profile"}) {
    EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
  }
}

}  // namespace
}  // namespace toolkit::ui
