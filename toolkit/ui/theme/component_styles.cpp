/*
 * Blends the styles of the controls field by field for a theme change. Colours, lengths and
 * margins go through lerp.h, texts through TextStyle::lerp and borders through BorderSide::lerp,
 * while values with no midpoint switch over at t = 0.5. Each function names every field of its
 * style: one left out would compile and take the header's default, even at t = 0 or 1. The
 * using-declaration in each brings back the free functions that the member lerp hides.
 */
#include "toolkit/ui/theme/component_styles.h"

#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {
namespace {

// The midpoint already belongs to b: 0.49 gives a, 0.5 gives b.
bool either(bool a, bool b, double t) { return t < 0.5 ? a : b; }

}  // namespace

// A line fades in and thickens at once: from the default border to opaque black of width 2, t =
// 0.25 gives width 0.5 and alpha 64.
BorderSide BorderSide::lerp(const BorderSide& a, const BorderSide& b, double t) {
  using toolkit::ui::lerp;
  return {.colour = lerp(a.colour, b.colour, t), .width = lerp(a.width, b.width, t)};
}

// With heights 56 and 64, t = 0.5 gives 60 and already b's centreTitle.
AppBarStyle AppBarStyle::lerp(const AppBarStyle& a, const AppBarStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .background = lerp(a.background, b.background, t),
      .elevation = lerp(a.elevation, b.elevation, t),
      .foreground = lerp(a.foreground, b.foreground, t),
      .centreTitle = either(a.centreTitle, b.centreTitle, t),
      .title = TextStyle::lerp(a.title, b.title, t),
      .height = lerp(a.height, b.height, t),
  };
}

// All the borders are blended, whichever state the field is in. The label behaviour is an enum
// class, which either() with its bools cannot take, so it repeats the switch at 0.5.
TextFieldStyle TextFieldStyle::lerp(const TextFieldStyle& a, const TextFieldStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .filled = either(a.filled, b.filled, t),
      .fill = lerp(a.fill, b.fill, t),
      .contentPadding = lerp(a.contentPadding, b.contentPadding, t),
      .text = TextStyle::lerp(a.text, b.text, t),
      .label = TextStyle::lerp(a.label, b.label, t),
      .floatingLabel = TextStyle::lerp(a.floatingLabel, b.floatingLabel, t),
      .hintColour = lerp(a.hintColour, b.hintColour, t),
      .errorText = TextStyle::lerp(a.errorText, b.errorText, t),
      .labelBehaviour = t < 0.5 ? a.labelBehaviour : b.labelBehaviour,
      .cornerRadius = lerp(a.cornerRadius, b.cornerRadius, t),
      .border = BorderSide::lerp(a.border, b.border, t),
      .enabledBorder = BorderSide::lerp(a.enabledBorder, b.enabledBorder, t),
      .focusedBorder = BorderSide::lerp(a.focusedBorder, b.focusedBorder, t),
      .errorBorder = BorderSide::lerp(a.errorBorder, b.errorBorder, t),
  };
}

// Sizes move together while fullWidth jumps: from minHeight 40 and radius 20 to 48 and 8, the
// midpoint is 44 and 14.
FilledButtonStyle FilledButtonStyle::lerp(const FilledButtonStyle& a, const FilledButtonStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .background = lerp(a.background, b.background, t),
      .foreground = lerp(a.foreground, b.foreground, t),
      .disabledBackground = lerp(a.disabledBackground, b.disabledBackground, t),
      .disabledForeground = lerp(a.disabledForeground, b.disabledForeground, t),
      .text = TextStyle::lerp(a.text, b.text, t),
      .fullWidth = either(a.fullWidth, b.fullWidth, t),
      .minHeight = lerp(a.minHeight, b.minHeight, t),
      .cornerRadius = lerp(a.cornerRadius, b.cornerRadius, t),
      .padding = lerp(a.padding, b.padding, t),
  };
}

// The default tile is transparent black, so on the way to opaque white its colour channels rise
// along with alpha: t = 0.5 gives grey 128 at alpha 128.
ListRowStyle ListRowStyle::lerp(const ListRowStyle& a, const ListRowStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .iconColour = lerp(a.iconColour, b.iconColour, t),
      .textColour = lerp(a.textColour, b.textColour, t),
      .tileColour = lerp(a.tileColour, b.tileColour, t),
      .contentPadding = lerp(a.contentPadding, b.contentPadding, t),
      .minHeight = lerp(a.minHeight, b.minHeight, t),
  };
}

// Thickness is not rounded: 1 to 2 at t = 0.25 is 1.25.
DividerStyle DividerStyle::lerp(const DividerStyle& a, const DividerStyle& b, double t) {
  using toolkit::ui::lerp;
  return {.colour = lerp(a.colour, b.colour, t), .thickness = lerp(a.thickness, b.thickness, t)};
}

// The content text changes its family at t = 0.5, while its size and colour move gradually.
SnackBarStyle SnackBarStyle::lerp(const SnackBarStyle& a, const SnackBarStyle& b, double t) {
  using toolkit::ui::lerp;
  return {
      .background = lerp(a.background, b.background, t),
      .content = TextStyle::lerp(a.content, b.content, t),
      .actionColour = lerp(a.actionColour, b.actionColour, t),
      .cornerRadius = lerp(a.cornerRadius, b.cornerRadius, t),
  };
}

}  // namespace toolkit::ui
