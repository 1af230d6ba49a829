/*
 * Checks the chooser's flags, figures, tab bodies and two painters without opening a window. The
 * painters draw into transparent images whose pixels are read back, while flags and figures run
 * through tables of inputs on both sides of their limits. The tab tests share a fixture with a
 * loaded list state; they change parts of it and ask locationTabBody or serverTileInputs what
 * would be shown. Tile lists are compared by id, so a wrong selection and a wrong order both fail.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "app/servers/flag_badge_painter.h"
#include "app/servers/flag_emoji.h"
#include "app/servers/load_gauge_painter.h"
#include "app/servers/location_figures.h"
#include "app/servers/location_tab_body.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

// Fills in just what the tab logic needs. The name is derived from the id, "de" giving "de
// server", and the country code is the same for each location, so a search can tell them apart
// only by id, name, country name, city or hostname.
ServerLocation location(const QString& id, const QString& countryName, std::optional<QString> hostname = {},
                        std::optional<QString> city = {}) {
  ServerLocation made;
  made.id = id;
  made.name = id + QStringLiteral(" server");
  made.country = QStringLiteral("XX");
  made.countryName = countryName;
  made.city = std::move(city);
  made.hostname = std::move(hostname);
  return made;
}

// Reduces a body to its ids in tile order, so one comparison covers both which tiles are there and
// their sequence.
QStringList idsOf(const LocationTabBody& body) {
  QStringList ids;
  for (const ServerTileInputs& tile : body.tiles) ids << tile.location.id;
  return ids;
}

// A flag emoji is a pair of regional indicator symbols, counted from U+1F1E6 for A. D is three
// further, U+1F1E9, and E four further, U+1F1EA, so "de" in any mix of cases must give that pair.
TEST(FlagEmojiTest, TwoLettersInEitherCaseGiveTheFlagAndAnyOtherLengthTheGlobe) {
  const QString germany = QString::fromUcs4(U"\U0001F1E9\U0001F1EA");
  const QString globe = QString::fromUcs4(U"\U0001F310");
  const struct {
    QString code;
    QString flag;
  } cases[] = {
      {QStringLiteral("de"), germany}, {QStringLiteral("DE"), germany}, {QStringLiteral("dE"), germany},
      {QStringLiteral("jp"), QString::fromUcs4(U"\U0001F1EF\U0001F1F5")},
      {QString(), globe},              {QStringLiteral("d"), globe},    {QStringLiteral("deu"), globe},
  };
  for (const auto& row : cases) EXPECT_EQ(flagEmoji(row.code), row.flag) << row.code.toStdString();
}

// The image starts transparent and has a fixed size, so two badges drawn from the same glyph can
// be compared as whole images.
QImage flagBadge(const QString& country) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  FlagBadgePainter{.country = country, .fill = Qt::white}.paint(painter, QRectF(0, 0, 48, 48));
  return image;
}

// How many pixels are close to the colour.
int pixelsNear(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // The distance is the sum of the three channel differences; alpha is ignored. Red 0xDD0000
      // and gold 0xFFCE00 are 34 + 206 + 0 = 240 apart, far over 60, so no pixel counts for both
      // stripes.
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) < 60) {
        ++count;
      }
    }
  }
  return count;
}

// The fonts have to be registered before the first badge is drawn, since the expected colours come
// from a bundled emoji font; without them the test stops at once. The globe is recognised by
// comparison: an empty code and a three-letter one must give identical images, without gold.
TEST(FlagBadgePainterTest, DrawsTheGermanFlagInColourAndTheGlobeForOtherCodes) {
  ASSERT_TRUE(toolkit::ui::registerBundledFonts());
  const QImage germany = flagBadge(QStringLiteral("de"));
  // The flag's red and gold stripes, from the colour-emoji font.
  EXPECT_GT(pixelsNear(germany, QColor::fromRgb(0xDD0000)), 20);
  EXPECT_GT(pixelsNear(germany, QColor::fromRgb(0xFFCE00)), 20);
  const QImage globe = flagBadge(QString());
  EXPECT_EQ(flagBadge(QStringLiteral("deu")), globe);
  EXPECT_NE(globe, germany);
  EXPECT_EQ(pixelsNear(globe, QColor::fromRgb(0xFFCE00)), 0);
}

// Each limit is tried with the last value below it and the limit itself: 119 is still good and 120
// already fair, 249 is fair and 250 poor.
TEST(LocationFiguresTest, LatencyColoursChangeAt120And250Milliseconds) {
  const struct {
    int ms;
    QColor colour;
  } cases[] = {{0, figure_colours::good},   {119, figure_colours::good}, {120, figure_colours::fair},
               {249, figure_colours::fair}, {250, figure_colours::poor}, {3000, figure_colours::poor}};
  for (const auto& row : cases) EXPECT_EQ(latencyColour(row.ms), row.colour) << row.ms;
  EXPECT_EQ(latencyText(42), QStringLiteral("42 ms"));
}

TEST(LocationFiguresTest, LoadIsRoundedAndColouredGreenBelow50AmberBelow80AndRedAbove) {
  const double notANumber = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double percent;
    QString text;
    QColor colour;
  } cases[] = {
      {0, QStringLiteral("0%"), figure_colours::good},        {49.6, QStringLiteral("50%"), figure_colours::good},
      {50, QStringLiteral("50%"), figure_colours::fair},      {79.9, QStringLiteral("80%"), figure_colours::fair},
      {80, QStringLiteral("80%"), figure_colours::poor},      {100, QStringLiteral("100%"), figure_colours::poor},
      {notANumber, QStringLiteral("NaN%"), figure_colours::poor},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(loadText(row.percent), row.text) << row.percent;
    EXPECT_EQ(loadColour(row.percent), row.colour) << row.percent;
  }
}

// The bar fills from the left to the load, in the load's colour, over the track.
TEST(LoadGaugePainterTest, FillsTheBarToThePercentInItsColour) {
  QImage image(100, 28, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  LoadGaugePainter{.percent = 80, .track = Qt::blue, .font = QFont()}.paint(painter, image.size());
  painter.end();
  // Picks a row inside the bar at the bottom edge: 28 - 2 - 1 = 25, within the lowest four rows,
  // 24 to 27.
  const int barY = 28 - int(LoadGaugePainter::kBarHeight / 2) - 1;
  // At 80 percent of 100 px the fill ends at column 80, so columns 40 and 75 must show the load's
  // colour and column 90 the track.
  EXPECT_EQ(image.pixelColor(40, barY), figure_colours::poor);
  EXPECT_EQ(image.pixelColor(75, barY), figure_colours::poor);
  EXPECT_EQ(image.pixelColor(90, barY), QColor(Qt::blue));
}

// Holds a state with one location per hostname case: a real one, an empty one and none. The
// recents and favourite ids run in another order than the locations, and the favourite "gone"
// matches no location, so the tests can see which order wins and that unknown ids drop out.
class TabBodyTest : public testing::Test {
 protected:
  TabBodyTest() {
    state.status = ServerListStatus::loaded;
    state.locations = {location("de", "Germany", "127.0.0.1", "Frankfurt"), location("nl", "Netherlands", ""),
                       location("jp", "Japan")};
    state.recents = {location("jp", "Japan"), location("de", "Germany")};
    state.favouriteIds = {"jp", "de", "gone"};
  }
  ServerListState state;
};

// The fixture's lists stay filled here, so the status alone must decide that two tabs show
// progress.
TEST_F(TabBodyTest, WhileLoadingAllAndFavouritesShowProgressAndRecentItsList) {
  state.status = ServerListStatus::loading;
  EXPECT_TRUE(locationTabBody(state, LocationTab::all).loading);
  EXPECT_TRUE(locationTabBody(state, LocationTab::favourites).loading);
  const LocationTabBody recent = locationTabBody(state, LocationTab::recent);
  EXPECT_FALSE(recent.loading);
  EXPECT_EQ(idsOf(recent), (QStringList{"jp", "de"}));
}

// "FRANK" finds "de" through its city Frankfurt, whatever the case. The favourites come out as de,
// jp although the ids were stored as jp, de.
TEST_F(TabBodyTest, OnlyAllFollowsTheSearchAndFavouritesKeepTheListsOrder) {
  state.searchQuery = QStringLiteral("FRANK");
  EXPECT_EQ(idsOf(locationTabBody(state, LocationTab::all)), QStringList{"de"});
  EXPECT_EQ(idsOf(locationTabBody(state, LocationTab::favourites)), (QStringList{"de", "jp"}));
  EXPECT_EQ(idsOf(locationTabBody(state, LocationTab::recent)), (QStringList{"jp", "de"}));

  state.searchQuery = QStringLiteral("nowhere");
  const LocationTabBody all = locationTabBody(state, LocationTab::all);
  EXPECT_TRUE(all.tiles.empty());
  EXPECT_EQ(all.emptyText, QStringLiteral("No servers found"));
  EXPECT_EQ(locationTabBody(state, LocationTab::favourites).tiles.size(), 2u);
}

// The favourite ids are left in place: without locations to match them, that tab is empty too.
TEST_F(TabBodyTest, EmptyTabsSayWhy) {
  state.locations.clear();
  state.recents.clear();
  EXPECT_EQ(locationTabBody(state, LocationTab::all).emptyText, QStringLiteral("No servers found"));
  EXPECT_EQ(locationTabBody(state, LocationTab::favourites).emptyText, QStringLiteral("No servers found"));
  EXPECT_EQ(locationTabBody(state, LocationTab::recent).emptyText, QStringLiteral("No recent connections"));
}

TEST_F(TabBodyTest, OnlyALocationWithAHostnameAndNoResultIsProbing) {
  const auto inputsOf = [&](const ServerLocation& shown) { return serverTileInputs(state, shown); };
  // A hostname, nothing measured yet.
  EXPECT_TRUE(inputsOf(state.locations[0]).probing);
  // An empty hostname, and none at all: never probed.
  EXPECT_FALSE(inputsOf(state.locations[1]).probing);
  EXPECT_FALSE(inputsOf(state.locations[2]).probing);

  // An entry without a value means that the probe ended without a result, unlike an id that has no
  // entry.
  state.latencyMs = {{"de", 42}, {"jp", std::nullopt}};
  const ServerTileInputs measured = inputsOf(state.locations[0]);
  EXPECT_FALSE(measured.probing);
  EXPECT_EQ(measured.latencyMs, 42);
  EXPECT_TRUE(measured.isFavourite);
  // A recent has no hostname, yet shows what its id was measured at.
  EXPECT_EQ(inputsOf(state.recents[1]).latencyMs, 42);
  EXPECT_EQ(inputsOf(state.recents[0]).latencyMs, std::nullopt);
  EXPECT_FALSE(inputsOf(state.locations[1]).isFavourite);
}

}  // namespace
}  // namespace morvane
