/*
 * Checks the logo by reading single pixels, first from the painter alone and then from the widget
 * in a window. The pixel tests use a logo of 100, so the image is 128 wide, the logo's square runs
 * from 14 to 114 and the centre is at 64. The coordinates in the tests follow from these numbers
 * and change with the glow's fraction.
 */
#include "app/components/shield_logo.h"

#include <QAccessible>
#include <QPainter>
#include <QRawFont>
#include <cmath>

#include "app/components/component_colours.h"
#include "app/components/components_test_fixture.h"
#include "app/components/shield_logo_painter.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {
namespace {

using ShieldLogoTest = ComponentsTest;

QImage solidPicture(QColor colour) {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST_F(ShieldLogoTest, TheIconFontHasTheShield) {
  // A QRawFont stands for one physical font, so no fallback font can supply a missing code point.
  const QRawFont font = QRawFont::fromFont(toolkit::ui::glyphFont(40));
  EXPECT_TRUE(font.supportsCharacter(ShieldLogoPainter::kShieldGlyph.codePoint));
}

// The painter alone, on a transparent image of the widget's size.
QImage painted(const ShieldLogoPainter& logo) {
  const double side = logo.logoSize + 2 * ShieldLogoPainter::glowMargin(logo.logoSize);
  QImage image(int(std::ceil(side)), int(std::ceil(side)), QImage::Format_ARGB32);
  // A new QImage has undefined contents; without this fill the checks for an alpha of 0 would mean
  // nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  logo.paint(painter, image.size());
  return image;
}

TEST(ShieldLogoPainterTest, WithoutAPictureAndDiscOnlyTheShieldGlyphIsDrawn) {
  const QImage shot = painted({100, QImage(), false});
  EXPECT_EQ(shot.pixelColor(QPoint(64, 64)), component_colours::shield);
  // The corners of the logo's square and the glow's room stay clear.
  EXPECT_EQ(shot.pixelColor(QPoint(16, 16)).alpha(), 0);
  // This point lies above the logo's square, which starts at 14, in the room kept for the glow.
  EXPECT_EQ(shot.pixelColor(QPoint(64, 8)).alpha(), 0);
}

TEST(ShieldLogoPainterTest, OnTheDiscAGlowOfTheAccentFadesOutWithinTheMargin) {
  const QImage shot = painted({100, QImage(), true});
  // Inside the disc, outside the glyph: the disc's colour.
  EXPECT_EQ(shot.pixelColor(QPoint(64, 18)), component_colours::logoDisc);
  // Just outside the disc, faint accent; weaker further out; nothing at the edge.
  const QColor near = shot.pixelColor(QPoint(64, 12));
  const QColor far = shot.pixelColor(QPoint(64, 5));
  EXPECT_GT(near.alpha(), far.alpha());
  // The bound is 35 + 2 = 37 out of 255, the 2 leaving room for rounding.
  EXPECT_LE(near.alpha(), int(0.28 * 255 * 0.5) + 2);
  EXPECT_GT(near.blue(), near.red());
  EXPECT_EQ(shot.pixelColor(QPoint(2, 2)).alpha(), 0);
}

TEST_F(ShieldLogoTest, TheDiscFollowsTheTheme) {
  auto* logo = new ShieldLogo(100, QImage(), &window);
  show();
  EXPECT_EQ(logo->size(), QSize(128, 128));
  EXPECT_EQ(picture(*logo).pixelColor(QPoint(64, 64)), component_colours::shield);
  // The same pixel of the same widget is read before and after the switch, so the widget must take
  // up the new theme without being rebuilt.
  EXPECT_NE(picture(*logo).pixelColor(QPoint(64, 18)), component_colours::logoDisc);
  useLightTheme();
  EXPECT_EQ(picture(*logo).pixelColor(QPoint(64, 18)), component_colours::logoDisc);
}

TEST_F(ShieldLogoTest, APictureIsShownInsteadOfTheGlyph) {
  auto* logo = new ShieldLogo(100, solidPicture(Qt::magenta), &window);
  show();
  EXPECT_EQ(picture(*logo).pixelColor(QPoint(64, 64)), QColor(Qt::magenta));
  useLightTheme();
  // On the disc the picture is inset by 4 % of the size.
  const QImage shot = picture(*logo);
  // The inset of 4 moves the picture's top edge from 14 to 18: 20 is on the picture, while 16 is
  // on the ring of disc around it.
  EXPECT_EQ(shot.pixelColor(QPoint(64, 20)), QColor(Qt::magenta));
  EXPECT_EQ(shot.pixelColor(QPoint(64, 16)), component_colours::logoDisc);
}

TEST_F(ShieldLogoTest, IsAGraphicNamedForTheProduct) {
  auto* logo = new ShieldLogo(40, QImage(), &window);
  show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(logo);
  // Asserted, not just expected, because the lines below dereference the pointer.
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Morvane VPN");
}

}  // namespace
}  // namespace morvane
