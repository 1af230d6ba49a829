#pragma once

#include <QColor>
#include <QString>

#include "toolkit/ui/theme/text_style.h"

namespace toolkit::ui {

// The roles of the Material 3 type scale. Controls pick a role (a button's
// text is labelLarge, a list row's title bodyLarge, a text field's text
// bodyLarge, its label bodySmall when floating); screens pick theirs.
struct TextRoles {
  TextStyle displayLarge, displayMedium, displaySmall;
  TextStyle headlineLarge, headlineMedium, headlineSmall;
  TextStyle titleLarge, titleMedium, titleSmall;
  TextStyle bodyLarge, bodyMedium, bodySmall;
  TextStyle labelLarge, labelMedium, labelSmall;

  // Material 3's sizes, weights, line heights and letter spacing, in the given
  // family and colour.
  static TextRoles material3(const QString& family, const QColor& colour);

  // Applies f to every role (to set a colour on all of them, scale them...).
  template <class F>
  void forEach(F&& f) {
    for (TextStyle* role : {&displayLarge, &displayMedium, &displaySmall, &headlineLarge, &headlineMedium,
                            &headlineSmall, &titleLarge, &titleMedium, &titleSmall, &bodyLarge, &bodyMedium,
                            &bodySmall, &labelLarge, &labelMedium, &labelSmall}) {
      f(*role);
    }
  }

  TextRoles scaled(double factor) const;
  static TextRoles lerp(const TextRoles& a, const TextRoles& b, double t);
  bool operator==(const TextRoles&) const = default;
};

}  // namespace toolkit::ui
