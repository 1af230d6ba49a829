#include "app/connection/visuals/circular_label_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/cached_layer.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/text_style.h"

namespace morvane {
namespace {

constexpr double kShadowBlurRadius = 8;

std::vector<QString> graphemes(const QString& text) {
  std::vector<QString> clusters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype from = 0;
  while (finder.toNextBoundary() != -1) {
    const qsizetype to = finder.position();
    if (to > from) clusters.push_back(text.mid(from, to - from));
    from = to;
  }
  return clusters;
}

}  // namespace

QFont CircularLabelPainter::font() const {
  return toolkit::ui::TextStyle{.family = fontFamily, .size = 13, .weight = 700, .letterSpacing = 1.0, .colour = colour}.font();
}

void CircularLabelPainter::paint(QPainter& painter, QSizeF size) const {
  if (text.isEmpty() || radius <= 0) return;
  const QFont shown = font();
  const double r = radius;
  const double sigma = toolkit::ui::sigmaForBlurRadius(kShadowBlurRadius);
  const QColor shadow = withOpacity(colour, 0.6);

  // A caption stays as it is for as long as its text: one picture of it,
  // blitted every frame of the ring beneath.
  const QString key = QStringLiteral("morvane.label:%1x%2/%3/%4/%5/%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(QString::number(colour.rgba64(), 16), shown.key())
                          .arg(radius, 0, 'g', 17)
                          .arg(text);
  toolkit::ui::paintCachedLayer(painter, key, size, [&](QPainter& on) {
    const QFontMetricsF metrics(shown);
    struct Laid {
      QString cluster;
      double width;
    };
    std::vector<Laid> laid;
    double total = 0;
    for (const QString& cluster : graphemes(text)) {
      laid.push_back({cluster, metrics.horizontalAdvance(cluster)});
      total += laid.back().width;
    }
    const double height = metrics.height();
    on.save();
    on.setRenderHint(QPainter::Antialiasing);
    on.setFont(shown);
    on.setPen(colour);
    double angle = std::numbers::pi / 2 + total / (2 * r);
    for (const Laid& character : laid) {
      const double a = angle - character.width / (2 * r);
      on.save();
      on.translate(size.width() / 2 + r * std::cos(a), size.height() / 2 + r * std::sin(a));
      on.rotate(degrees(a - std::numbers::pi / 2));
      const QPointF baseline(-character.width / 2, -height / 2 + metrics.ascent());
      QPainterPath glyphs;
      glyphs.addText(baseline, shown, character.cluster);
      toolkit::ui::BlurredMaskCache::paint(on, glyphs, Qt::NoPen, sigma, shadow);
      on.drawText(baseline, character.cluster);
      on.restore();
      angle -= character.width / r;
    }
    on.restore();
  });
}

bool CircularLabelPainter::shouldRepaint(const CircularLabelPainter& old) const {
  return text != old.text || colour != old.colour || radius != old.radius;
}

}  // namespace morvane
