/*
 * Draws the two theme specimens with a plain QPainter, at fixed margins and row heights. The text
 * specimen flows downwards, each text starting where the measured height of the last one ends. The
 * colour specimen is a fixed grid instead: rowRect places a row for left-to-right reading,
 * swatchRect places the swatch in it, and mirrored flips the result for right to left. Painting
 * and swatchRect's other callers share that geometry, so a swatch can be found in a finished
 * picture. The painter's layout direction must be set before paint is called.
 */
#include "app/gallery/theme_specimens.h"

#include <algorithm>
#include <utility>

namespace morvane {
namespace {

using toolkit::ui::TextRoles;
using toolkit::ui::TextStyle;

constexpr double kMargin = 24;
constexpr double kTitleHeight = 48;
constexpr double kCaptionHeight = 28;
constexpr double kRowHeight = 56;
constexpr double kColumnGap = 16;
constexpr QSizeF kSwatchSize{48, 40};
// Has to equal the number of app colours at the front of swatches(): rowRect starts the second
// section at this index, so a colour added there without a change here would land under the wrong
// caption.
constexpr int kAppColourCount = 8;

// Pairs each role's printed name with a pointer to its member, so that one loop can read every
// role from a TextRoles. The order here is the order down the page.
const std::pair<const char*, TextStyle TextRoles::*> kRoles[] = {
    {"displayLarge", &TextRoles::displayLarge},   {"displayMedium", &TextRoles::displayMedium},
    {"displaySmall", &TextRoles::displaySmall},   {"headlineLarge", &TextRoles::headlineLarge},
    {"headlineMedium", &TextRoles::headlineMedium}, {"headlineSmall", &TextRoles::headlineSmall},
    {"titleLarge", &TextRoles::titleLarge},       {"titleMedium", &TextRoles::titleMedium},
    {"titleSmall", &TextRoles::titleSmall},       {"bodyLarge", &TextRoles::bodyLarge},
    {"bodyMedium", &TextRoles::bodyMedium},       {"bodySmall", &TextRoles::bodySmall},
    {"labelLarge", &TextRoles::labelLarge},       {"labelMedium", &TextRoles::labelMedium},
    {"labelSmall", &TextRoles::labelSmall},
};

// A developer's name or a hexadecimal code reads left to right in an Arabic
// page too: the mark makes the run left to right ("#FFFFFF", not "FFFFFF#").
QString leftToRight(const QString& text) { return QChar(0x200E) + text; }

// Draws wrapped text from the top of `area`, at its leading edge (the
// painter mirrors a left alignment right to left), and gives the height it took.
double drawText(QPainter& painter, const QRectF& area, const TextStyle& style, const QColor& colour,
                const QString& text) {
  painter.setFont(style.font());
  painter.setPen(colour);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  painter.drawText(area, flags, text);
  // Wrapped text may take several lines, so the measured height counts; the style's line height is
  // the least that is given, which keeps short or empty text from pulling the next one up.
  return std::max(painter.boundingRect(area, flags, text).height(), style.lineHeight);
}

// Flips a rectangle across the page's width and keeps its size. On a page 640 wide, one from x 24
// to 72 moves to 568 to 616.
QRectF mirrored(const QRectF& rect, QSizeF size, Qt::LayoutDirection direction) {
  if (direction != Qt::RightToLeft) return rect;
  return QRectF(size.width() - rect.right(), rect.top(), rect.width(), rect.height());
}

// The row of the index-th swatch, left to right: the app's colours under the
// first caption, the theme's under the second.
QRectF rowRect(int index, QSizeF size) {
  const bool themeColour = index >= kAppColourCount;
  const int inSection = themeColour ? index - kAppColourCount : index;
  // Whole-number division that rounds up, so an odd count still gets its last row: 8 colours take
  // 4 rows, and 9 would take 5.
  const double appRows = (kAppColourCount + 1) / 2;
  const double sectionTop =
      kMargin + kTitleHeight + kCaptionHeight + (themeColour ? appRows * kRowHeight + kCaptionHeight : 0);
  // On a 640 wide page each column is (640 - 48 - 16) / 2 = 288 wide, and the columns start at 24
  // and 328. Index 9 is the second theme colour: inSection is 1, so it sits in the right column at
  // the section's top, 24 + 48 + 28 + 224 + 28 = 352.
  const double columnWidth = (size.width() - 2 * kMargin - kColumnGap) / 2;
  const double left = kMargin + (inSection % 2) * (columnWidth + kColumnGap);
  return QRectF(left, sectionTop + (inSection / 2) * kRowHeight, columnWidth, kRowHeight);
}

// What AppColors::of gives a view of this theme.
AppColors appColoursOf(const toolkit::ui::ThemeData& theme) {
  const AppColors* colours = theme.extension<AppColors>();
  return colours ? *colours : AppColors::dark();
}

}  // namespace

void TextRolesSpecimen::paint(QPainter& painter, QSizeF size) const {
  const double width = size.width() - 2 * kMargin;
  double y = kMargin;
  y += drawText(painter, QRectF(kMargin, y, width, kTitleHeight), roles.titleLarge, roles.titleLarge.colour, title);
  y += 16;
  for (const auto& [name, member] : kRoles) {
    const TextStyle& role = roles.*member;
    // The size is printed with up to three significant digits and no trailing zeros: 14.0 reads
    // "14".
    const QString caption =
        QStringLiteral("%1  %2 / %3").arg(QLatin1String(name)).arg(role.size, 0, 'g', 3).arg(role.weight);
    // The caption's height moves y on before the sample is drawn, so the sample follows even a
    // caption that wraps.
    y += drawText(painter, QRectF(kMargin, y, width, size.height() - y), roles.labelSmall, colours.textMuted,
                  leftToRight(caption));
    y += drawText(painter, QRectF(kMargin, y, width, size.height() - y), role, role.colour, sample) + 12;
  }
}

// The order is the layout: a colour's position here is the index given to rowRect and swatchRect.
// An empty third value means no "on" colour, and paint then leaves out the "Aa". The name
// "surface" appears twice, once from each set.
std::vector<ColourSpecimen::Swatch> ColourSpecimen::swatches(const toolkit::ui::ThemeData& theme) {
  const AppColors app = appColoursOf(theme);
  const toolkit::ui::ColourScheme& scheme = theme.colours;
  return {
      {"background", app.background, {}},
      {"surface", app.surface, {}},
      {"surfaceAlt", app.surfaceAlt, {}},
      {"elevated", app.elevated, {}},
      {"border", app.border, {}},
      {"textPrimary", app.textPrimary, {}},
      {"textSecondary", app.textSecondary, {}},
      {"textMuted", app.textMuted, {}},
      {"page background", theme.pageBackground, {}},
      {"primary", scheme.primary, scheme.onPrimary},
      {"secondary", scheme.secondary, scheme.onSecondary},
      {"error", scheme.error, scheme.onError},
      {"surface", scheme.surface, scheme.onSurface},
  };
}

QRectF ColourSpecimen::swatchRect(int index, QSizeF size, Qt::LayoutDirection direction) {
  const QRectF row = rowRect(index, size);
  // Centres the 40 high swatch in its 56 high row, 8 from the top, so index 9 is painted at y 360.
  const QRectF swatch(QPointF(row.left(), row.top() + (row.height() - kSwatchSize.height()) / 2), kSwatchSize);
  return mirrored(swatch, size, direction);
}

void ColourSpecimen::paint(QPainter& painter, QSizeF size) const {
  const Qt::LayoutDirection direction = painter.layoutDirection();
  const TextRoles& text = theme.text;
  const AppColors app = appColoursOf(theme);
  const double width = size.width() - 2 * kMargin;
  painter.setRenderHint(QPainter::Antialiasing);

  drawText(painter, QRectF(kMargin, kMargin, width, kTitleHeight), text.titleLarge, text.titleLarge.colour, title);
  // The captions are placed upwards from the first row of each section, in the band rowRect leaves
  // free for them.
  const QRectF firstRow = rowRect(0, size);
  const QRectF firstThemeRow = rowRect(kAppColourCount, size);
  drawText(painter, QRectF(kMargin, firstRow.top() - kCaptionHeight, width, kCaptionHeight), text.labelSmall,
           app.textMuted, leftToRight(QStringLiteral("AppColors")));
  drawText(painter, QRectF(kMargin, firstThemeRow.top() - kCaptionHeight, width, kCaptionHeight), text.labelSmall,
           app.textMuted, leftToRight(QStringLiteral("ColourScheme")));

  const std::vector<Swatch> all = swatches(theme);
  for (int index = 0; index < int(all.size()); ++index) {
    const Swatch& swatch = all[index];
    const QRectF box = swatchRect(index, size, direction);
    painter.setPen(QPen(app.border, 1));
    painter.setBrush(swatch.colour);
    // The half-pixel inset puts the middle of the 1 wide border on pixel centres, which keeps the
    // line sharp and inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (swatch.onColour) {
      painter.setFont(text.labelLarge.font());
      painter.setPen(*swatch.onColour);
      painter.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
    }
    const QRectF row = mirrored(rowRect(index, size), size, direction);
    // The label takes what the swatch leaves of the row: 48 plus a gap of 12 comes off the left
    // edge, or off the right edge once the row is mirrored.
    const QRectF label = direction == Qt::RightToLeft ? row.adjusted(0, 6, -(kSwatchSize.width() + 12), 0)
                                                      : row.adjusted(kSwatchSize.width() + 12, 6, 0, 0);
    const double nameHeight =
        drawText(painter, label, text.bodyMedium, app.textPrimary, leftToRight(swatch.name));
    // The code starts below the name's actual height. HexRgb leaves out any alpha, so a
    // translucent colour shows just its red, green and blue.
    drawText(painter, label.adjusted(0, nameHeight, 0, 0), text.labelSmall, app.textSecondary,
             leftToRight(swatch.colour.name(QColor::HexRgb).toUpper()));
  }
}

}  // namespace morvane
