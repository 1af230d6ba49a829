#pragma once

#include <QColor>
#include <QMarginsF>

#include "toolkit/ui/theme/text_style.h"

namespace toolkit::ui {

// A line around a shape; no line when width is 0 or the colour transparent.
struct BorderSide {
  QColor colour = Qt::transparent;
  double width = 0;

  bool isNone() const { return width <= 0 || colour.alpha() == 0; }
  static BorderSide lerp(const BorderSide& a, const BorderSide& b, double t);
  bool operator==(const BorderSide&) const = default;
};

struct AppBarStyle {
  QColor background;
  double elevation = 0;
  QColor foreground;  // icons
  bool centreTitle = false;
  TextStyle title;
  double height = 56;

  static AppBarStyle lerp(const AppBarStyle& a, const AppBarStyle& b, double t);
  bool operator==(const AppBarStyle&) const = default;
};

// The decoration of text fields.
struct TextFieldStyle {
  enum class FloatingLabel {
    Auto,  // floats while the field has focus or text
    Always,
    Never,
  };

  bool filled = false;
  QColor fill;
  QMarginsF contentPadding{16, 16, 16, 16};  // left, top, right, bottom
  TextStyle text;                            // what the user types
  TextStyle label;                           // resting inside the field
  TextStyle floatingLabel;                   // floated above the text
  QColor hintColour;
  TextStyle errorText;  // the error line under the field
  FloatingLabel labelBehaviour = FloatingLabel::Auto;
  double cornerRadius = 4;
  BorderSide border;         // when no state below applies (disabled)
  BorderSide enabledBorder;  // enabled, not focused
  BorderSide focusedBorder;
  BorderSide errorBorder;  // showing an error, focused or not

  static TextFieldStyle lerp(const TextFieldStyle& a, const TextFieldStyle& b, double t);
  bool operator==(const TextFieldStyle&) const = default;
};

// The filled (raised) button.
struct FilledButtonStyle {
  QColor background;
  QColor foreground;
  QColor disabledBackground;
  QColor disabledForeground;
  TextStyle text;
  bool fullWidth = false;
  double minHeight = 40;
  double cornerRadius = 20;
  QMarginsF padding{24, 0, 24, 0};

  static FilledButtonStyle lerp(const FilledButtonStyle& a, const FilledButtonStyle& b, double t);
  bool operator==(const FilledButtonStyle&) const = default;
};

struct ListRowStyle {
  QColor iconColour;
  QColor textColour;
  QColor tileColour = Qt::transparent;  // transparent: no tile
  QMarginsF contentPadding{16, 0, 24, 0};
  double minHeight = 56;

  static ListRowStyle lerp(const ListRowStyle& a, const ListRowStyle& b, double t);
  bool operator==(const ListRowStyle&) const = default;
};

struct DividerStyle {
  QColor colour;
  double thickness = 1;

  static DividerStyle lerp(const DividerStyle& a, const DividerStyle& b, double t);
  bool operator==(const DividerStyle&) const = default;
};

struct SnackBarStyle {
  QColor background;
  TextStyle content;
  QColor actionColour;
  double cornerRadius = 4;

  static SnackBarStyle lerp(const SnackBarStyle& a, const SnackBarStyle& b, double t);
  bool operator==(const SnackBarStyle&) const = default;
};

}  // namespace toolkit::ui
