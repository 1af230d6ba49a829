#pragma once

#include <QRectF>
#include <QString>

#include "toolkit/ui/theme/component_styles.h"

namespace toolkit::ui {

// Where the parts of a text field go, for its style, width and content. The
// label rests inside the box and floats onto its top edge, in a gap cut in
// the border; the error line sits under the box. Rectangles are for left to
// right; mirrored() gives them for right to left.
struct TextFieldGeometry {
  struct Inputs {
    double width = 0;
    bool hasLabel = false;
    bool hasPrefix = false;
    bool hasTrailingButton = false;
    // The error line's text, wrapped at the field's width; empty without one.
    QString errorText = {};
  };

  static constexpr double kIconBox = 48;  // a prefix glyph's or the trailing button's column
  static constexpr double kNotchPadding = 4;
  static constexpr double kErrorGap = 6;
  // How the error text is broken into lines, for its height and its drawing.
  static constexpr int kErrorTextFlags = Qt::TextWordWrap;

  QRectF box;          // the filled, outlined container
  QRectF prefix;       // the prefix glyph's square; empty without one
  QRectF input;        // the line the text is typed on
  QRectF trailing;     // the trailing button's square; empty without one
  QPointF restingLabel;   // top-left of the label at rest
  QPointF floatingLabel;  // top-left of the label floated onto the border
  QRectF error;        // the error lines; empty without an error
  double height = 0;

  static TextFieldGeometry layout(const TextFieldStyle& style, const Inputs& inputs);
  TextFieldGeometry mirrored(double width) const;
};

}  // namespace toolkit::ui
