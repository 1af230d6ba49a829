/*
 * Checks the avatar from its parts up to the widget: first the initials and colours as plain
 * values, then the painter's pixels on an image, and last UserAvatar in a window. Pixel checks
 * pick points well inside an area or allow a tolerance, since antialiasing and the gradient shift
 * the exact values.
 */
#include <QAccessible>
#include <QPainter>
#include <set>

#include "app/components/avatar_identity.h"
#include "app/components/component_colours.h"
#include "app/components/components_test_fixture.h"
#include "app/components/user_avatar.h"
#include "app/components/user_avatar_painter.h"

namespace morvane {
namespace {

// A name left at nullopt counts as not given. The address has a default because it matters for the
// initials only when no name is usable.
User userWith(std::optional<QString> first, std::optional<QString> last, std::optional<QString> username,
              QString email = QStringLiteral("someone@example.com")) {
  User user;
  user.email = std::move(email);
  user.firstName = std::move(first);
  user.lastName = std::move(last);
  user.username = std::move(username);
  return user;
}

struct InitialsCase {
  // Printed when the case fails, to tell which row of the table it was.
  const char* what;
  User user;
  QString initials;
};

// The cases also fix where the name comes from: first and last name, then the user name, then the
// address up to its at sign. Only white space separates words, so "mira.k" is one word and gives
// "MI", not "MK".
TEST(UserInitials, TakeTheFirstLettersOfUpToTwoWords) {
  const InitialsCase cases[] = {
      {"first and last name", userWith("alpha", "beta", std::nullopt), "AB"},
      {"one name of several letters", userWith("Alpha", std::nullopt, std::nullopt), "AL"},
      {"a one-letter user name", userWith(std::nullopt, std::nullopt, "x"), "X"},
      {"names of spaces only count as empty", userWith("   ", "  ", "zed"), "ZE"},
      {"address before its at sign", userWith(std::nullopt, std::nullopt, std::nullopt, "mira.k@x.io"), "MI"},
      {"an address starting with the at sign", userWith(std::nullopt, std::nullopt, std::nullopt, "@x.io"), "?"},
      {"three words use the first two", userWith("mary ann", "lee", std::nullopt), "MA"},
      {"runs of white space split once", userWith(std::nullopt, std::nullopt, "  jo \t  bo  "), "JB"},
      {"letters outside the basic plane stay whole", userWith(QString::fromUtf8("\xF0\x9D\x90\x80x"), "y", {}),
       QString::fromUtf8("\xF0\x9D\x90\x80Y")},
      {"non-Latin letters", userWith(QString::fromUtf8("ёлка"), std::nullopt, std::nullopt),
       QString::fromUtf8("ЁЛ")},
  };
  for (const InitialsCase& c : cases) EXPECT_EQ(userInitials(c.user), c.initials) << c.what;
}

TEST(AvatarColour, IsStableForAnAddressAndComesFromTheSixColours) {
  // Written out again with full alpha, not taken from the code, so that a changed palette entry is
  // noticed.
  const std::set<QRgb> palette = {0xFF0EA5E9, 0xFF7C3AED, 0xFF059669, 0xFFD97706, 0xFFDC2626, 0xFF0891B2};
  std::set<QRgb> seen;
  // The addresses and the hash are fixed, so whether these 60 reach all six colours doesn't vary
  // from run to run.
  for (int index = 0; index < 60; ++index) {
    const QString email = QStringLiteral("user%1@example.com").arg(index);
    const QColor colour = avatarColour(email);
    EXPECT_TRUE(palette.count(colour.rgba())) << email.toStdString();
    EXPECT_EQ(avatarColour(QString(email)), colour);
    seen.insert(colour.rgba());
  }
  // The hash spreads addresses over all six.
  EXPECT_EQ(seen.size(), palette.size());
  // Fixed across runs and machines (Qt's own hash is seeded per process).
  EXPECT_EQ(avatarColour(""), QColor::fromRgb(0x7C3AED));
  // These known results change if the hash, the text's encoding or the order of the palette
  // changes.
  EXPECT_EQ(avatarColour("ada@example.com"), QColor::fromRgb(0x0EA5E9));
  EXPECT_EQ(avatarColour("grace@example.org"), QColor::fromRgb(0x0891B2));
}

TEST(AvatarColour, ShadeIsTheColourAQuarterTowardsBlack) {
  // Each channel keeps three quarters: 200 to 150, 100 to 75, 40 to 30.
  EXPECT_EQ(avatarShade(QColor::fromRgb(200, 100, 40)).rgb(), QColor::fromRgb(150, 75, 30).rgb());
}

QImage paintedAvatar(const UserAvatarPainter& avatar, int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; clearing it lets the alpha tell what the painter has left
  // untouched.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  avatar.paint(painter, image.size());
  return image;
}

TEST(UserAvatarPainter, DrawsAHorizontalGradientCircleWithTheInitialsInWhite) {
  const QColor colour = QColor::fromRgb(0x7C3AED);
  const QImage image = paintedAvatar({QImage(), "AB", colour, false}, 100);
  // Left edge near the colour, right edge near its shade, corners clear.
  const QColor left = image.pixelColor(3, 50);
  const QColor right = image.pixelColor(96, 50);
  // Red runs from 124 on the left to 124 x 0.75 = 93 on the right, so a tolerance of 8 still tells
  // the two ends apart.
  EXPECT_NEAR(left.red(), colour.red(), 8);
  EXPECT_NEAR(right.red(), avatarShade(colour).red(), 8);
  EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
  // Some white of the initials in the middle band.
  bool white = false;
  // Searches a stretch of the middle row, because where the strokes of the letters fall depends on
  // the font.
  for (int x = 30; x < 70 && !white; ++x) white = image.pixelColor(x, 50) == QColor(Qt::white);
  EXPECT_TRUE(white);
}

TEST(UserAvatarPainter, APictureReplacesTheInitialsAndTheLightThemeAddsTheDisc) {
  QImage logo(20, 20, QImage::Format_ARGB32);
  logo.fill(Qt::magenta);
  // The picture is a single colour that appears nowhere else, so magenta in the centre means that
  // it covers both the initials and the red.
  EXPECT_EQ(paintedAvatar({logo, "AB", Qt::red, false}, 100).pixelColor(50, 50), QColor(Qt::magenta));
  const QImage onDisc = paintedAvatar({logo, "AB", Qt::red, true}, 100);
  // The picture sits inset on the disc: 2 pixels below the top edge the rim still shows, at 6 the
  // picture has begun.
  EXPECT_EQ(onDisc.pixelColor(50, 2), component_colours::logoDisc);
  EXPECT_EQ(onDisc.pixelColor(50, 6), QColor(Qt::magenta));
}

using UserAvatarTest = ComponentsTest;

TEST_F(UserAvatarTest, ShowsTheSameColourForTheSameUserAndIsAGraphicNamedByTheUser) {
  const User user = userWith("Ada", "Lovelace", "ada", "ada@example.com");
  auto* drawer = new UserAvatar(user, 52, QImage(), &window);
  auto* topBar = new UserAvatar(user, 38, QImage(), &window);
  // Both avatars are children of the same window; the first is 52 wide, so moving the second to
  // 100 keeps them apart.
  topBar->move(100, 0);
  show();
  EXPECT_EQ(drawer->size(), QSize(52, 52));
  EXPECT_EQ(drawer->initials(), "AL");
  EXPECT_EQ(drawer->colour(), topBar->colour());
  // The same place along the gradient shows the same colour at both sizes.
  const QColor large = picture(*drawer).pixelColor(8, 26);
  // 8 of 52 and 6 of 38 are both between 15 and 16 % of the width, at half the height; the
  // tolerance takes up the small difference.
  const QColor small = picture(*topBar).pixelColor(6, 19);
  EXPECT_NEAR(large.red(), small.red(), 6);
  EXPECT_NEAR(large.green(), small.green(), 6);
  EXPECT_NEAR(large.blue(), small.blue(), 6);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(drawer);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Ada Lovelace");
}

}  // namespace
}  // namespace morvane
