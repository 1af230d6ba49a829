/*
 * Lays out a text field in left-to-right coordinates: line heights fix the box, the prefix and
 * trailing columns narrow the input, and a wrapped error adds to the height below. The result
 * depends on nothing but the style and the inputs, so it can be computed for a width the field
 * does not have yet. mirrored() then flips a finished layout.
 */
#include "toolkit/ui/controls/text_field_geometry.h"

#include <QFontMetricsF>
#include <cmath>

namespace toolkit::ui {
namespace {

double lineHeight(const TextStyle& style) {
  return style.lineHeight > 0 ? style.lineHeight : QFontMetricsF(style.font()).height();
}

QRectF mirror(const QRectF& rect, double width) {
  // A null rectangle stands for an absent part and has to stay null, not move to the far edge.
  if (rect.isNull()) return rect;
  return {width - rect.right(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

TextFieldGeometry TextFieldGeometry::layout(const TextFieldStyle& style, const Inputs& inputs) {
  TextFieldGeometry g;
  const QMarginsF& padding = style.contentPadding;
  const double floatingHeight = lineHeight(style.floatingLabel);
  // Leaves room above the box for the upper half of the floated label: a height of 17 gives
  // ceil(8.5) = 9.
  const double top = inputs.hasLabel ? std::ceil(floatingHeight / 2) : 0;
  const double textHeight = lineHeight(style.text);
  g.box = QRectF(0, top, inputs.width, padding.top() + textHeight + padding.bottom());

  double start = padding.left();
  if (inputs.hasPrefix) {
    g.prefix = QRectF(g.box.left() + (kIconBox - 24) / 2, g.box.center().y() - 12, 24, 24);
    start = kIconBox;
  }
  double end = g.box.right() - padding.right();
  if (inputs.hasTrailingButton) {
    const double side = 40;
    // Centres the button in its column: 40 in 48 puts its left edge 44 from the box's right and
    // leaves 4 on either side.
    g.trailing = QRectF(g.box.right() - (kIconBox + side) / 2, g.box.center().y() - side / 2,
                        side, side);
    end = g.box.right() - kIconBox;
  }
  g.input = QRectF(start, g.box.top() + padding.top(), std::max(0.0, end - start), textHeight);

  const double restingHeight = lineHeight(style.label);
  g.restingLabel = QPointF(start, g.box.center().y() - restingHeight / 2);
  // Starts at the padding and not at the input, so with a prefix glyph the label also slides
  // sideways as it floats.
  g.floatingLabel = QPointF(padding.left(), g.box.top() - floatingHeight / 2);

  g.height = g.box.bottom();
  if (!inputs.errorText.isEmpty()) {
    const double width = std::max(0.0, inputs.width - padding.left() - padding.right());
    const double wrapped = QFontMetricsF(style.errorText.font())
                               .boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), kErrorTextFlags, inputs.errorText)
                               .height();
    g.error = QRectF(padding.left(), g.box.bottom() + kErrorGap, width, std::max(lineHeight(style.errorText), wrapped));
    g.height = g.error.bottom();
  }
  g.height = std::ceil(g.height);
  return g;
}

TextFieldGeometry TextFieldGeometry::mirrored(double width) const {
  TextFieldGeometry g = *this;
  g.box = mirror(box, width);
  g.prefix = mirror(prefix, width);
  g.input = mirror(input, width);
  g.trailing = mirror(trailing, width);
  g.error = mirror(error, width);
  // Labels are placed by their start edge: the painter aligns them to it.
  g.restingLabel.setX(width - restingLabel.x());
  g.floatingLabel.setX(width - floatingLabel.x());
  return g;
}

}  // namespace toolkit::ui
