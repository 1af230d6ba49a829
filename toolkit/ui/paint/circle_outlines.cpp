#include "toolkit/ui/paint/circle_outlines.h"

#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/cached_layer.h"

namespace toolkit::ui {
namespace {

void paintWithQt(QPainter& painter, QPointF centre, const std::vector<CircleOutline>& outlines) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const CircleOutline& outline : outlines) {
    painter.setPen(QPen(outline.colour, outline.width));
    painter.drawEllipse(centre, outline.radius, outline.radius);
  }
  painter.restore();
}

// Source-over of a premultiplied colour scaled by coverage (0..256).
QRgb blend(QRgb under, QRgb colour, int coverage) {
  const QRgb over = coverage >= 256 ? colour : ((((colour & 0xff00ff) * coverage) >> 8) & 0xff00ff) |
                                                   ((((colour >> 8) & 0xff00ff) * coverage) & 0xff00ff00);
  const uint keep = 255 - qAlpha(over);
  const QRgb kept = ((((under & 0xff00ff) * keep + 0x800080) >> 8) & 0xff00ff) |
                    ((((under >> 8) & 0xff00ff) * keep + 0x800080) & 0xff00ff00);
  return over + kept;
}

// One outline in device pixels, centre (cx, cy) relative to the scratch
// picture's top-left corner.
void rasterize(QImage& scratch, double cx, double cy, double radius, double width, QRgb colour) {
  const double inner = radius - width / 2;
  const double outer = radius + width / 2;
  // Pixels whose centres lie within half a pixel of either edge get some.
  const double reachOut = outer + 0.5;
  const double reachIn = std::max(0.0, inner - 0.5);
  const int top = std::max(0, int(std::floor(cy - reachOut)));
  const int bottom = std::min(scratch.height() - 1, int(std::ceil(cy + reachOut)));
  for (int y = top; y <= bottom; ++y) {
    const double dy = y + 0.5 - cy;
    const double dy2 = dy * dy;
    const double outerReach2 = reachOut * reachOut - dy2;
    if (outerReach2 <= 0) continue;
    const double xOut = std::sqrt(outerReach2);
    const double xIn = reachIn > std::abs(dy) ? std::sqrt(reachIn * reachIn - dy2) : 0.0;
    auto* line = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    const auto run = [line, dy2, cx, inner, outer, colour, width = scratch.width()](double from, double to) {
      const int first = std::max(0, int(std::floor(from - 0.5)));
      const int last = std::min(width - 1, int(std::ceil(to - 0.5)));
      for (int x = first; x <= last; ++x) {
        const double dx = x + 0.5 - cx;
        const double d = std::sqrt(dx * dx + dy2);
        const double coverage = std::min(d - inner, outer - d) + 0.5;
        if (coverage <= 0) continue;
        line[x] = blend(line[x], colour, coverage >= 1 ? 256 : int(coverage * 256 + 0.5));
      }
    };
    if (xIn > 0) {
      run(cx - xOut, cx - xIn);
      run(cx + xIn, cx + xOut);
    } else {
      run(cx - xOut, cx + xOut);
    }
  }
}

}  // namespace

void paintCircleOutlines(QPainter& painter, QPointF centre, const std::vector<CircleOutline>& outlines) {
  if (outlines.empty()) return;
  if (!blitsExactly(painter)) {
    paintWithQt(painter, centre, outlines);
    return;
  }
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  double reach = 0;
  for (const CircleOutline& outline : outlines) reach = std::max(reach, outline.radius + outline.width / 2 + 1);
  const QTransform device = painter.deviceTransform();
  const QPointF at = device.map(centre);
  const QPoint origin(int(std::floor(at.x() - reach * ratio)), int(std::floor(at.y() - reach * ratio)));
  const int side = int(std::ceil(2 * reach * ratio)) + 2;
  // One scratch picture for every call, as large as the largest yet (a
  // picture of its own size per frame would be allocated anew each time):
  // the blit copies it at once.
  static thread_local QImage scratch;
  if (scratch.width() < side || scratch.height() < side) {
    scratch = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
  }
  scratch.fill(0);
  for (const CircleOutline& outline : outlines) {
    rasterize(scratch, at.x() - origin.x(), at.y() - origin.y(), outline.radius * ratio, outline.width * ratio,
              qPremultiply(outline.colour.rgba()));
  }
  scratch.setDevicePixelRatio(ratio);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Where the device transform takes the scratch's corner onto origin.
  painter.drawImage(device.inverted().map(QPointF(origin)), scratch);
  painter.restore();
}

}  // namespace toolkit::ui
