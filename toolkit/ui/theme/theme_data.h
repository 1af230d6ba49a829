#pragma once

#include <QColor>
#include <QString>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "toolkit/ui/theme/brightness.h"
#include "toolkit/ui/theme/colour_scheme.h"
#include "toolkit/ui/theme/component_styles.h"
#include "toolkit/ui/theme/text_roles.h"
#include "toolkit/ui/theme/theme_extension.h"

namespace toolkit::ui {

// Everything a view paints with: colours, text roles, the styles of the
// components and the app's extensions. A plain value: build one with
// material3() or fromScheme() and then set what the app's theme sets.
struct ThemeData {
  Brightness brightness = Brightness::Light;
  ColourScheme colours = ColourScheme::light();
  QColor pageBackground;
  QString fontFamily;
  TextRoles text;
  AppBarStyle appBar;
  TextFieldStyle textField;
  FilledButtonStyle filledButton;
  ListRowStyle listRow;
  DividerStyle divider;
  SnackBarStyle snackBar;

  // The Material 3 baseline theme of that brightness.
  static ThemeData material3(Brightness brightness, const QString& fontFamily = QStringLiteral("Inter"));
  // Every component style derived from the scheme, as Material 3 does.
  static ThemeData fromScheme(Brightness brightness, const ColourScheme& colours,
                              const QString& fontFamily = QStringLiteral("Inter"));

  // Colours, sizes and extensions interpolated; what cannot be interpolated
  // (brightness, family, flags) switches at t = 0.5.
  static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);

  // Every text size (the roles and the components' texts) multiplied by
  // factor: the platform's text scale.
  ThemeData withTextScale(double factor) const;

  // The extension of type T, or null.
  template <class T>
  const T* extension() const {
    auto found = extensions_.find(std::type_index(typeid(T)));
    return found == extensions_.end() ? nullptr : static_cast<const T*>(found->second.get());
  }
  // Adds the extension, replacing one of the same type.
  void setExtension(std::shared_ptr<const ThemeExtension> extension);

  bool operator==(const ThemeData&) const = default;

 private:
  std::map<std::type_index, std::shared_ptr<const ThemeExtension>> extensions_;
};

}  // namespace toolkit::ui
