#pragma once

#include <QString>

namespace toolkit::ui {

// The fonts built into the program, so that it looks the same on every
// machine.
namespace fonts {
inline const QString inter = QStringLiteral("Inter");
inline const QString jetBrainsMono = QStringLiteral("JetBrains Mono");
inline const QString materialIcons = QStringLiteral("Material Icons");
inline const QString notoColorEmoji = QStringLiteral("Noto Color Emoji");
}  // namespace fonts

// Adds the bundled fonts to the application's font database; call once at
// start, after the QGuiApplication exists. Later calls do nothing. False when
// a font could not be loaded.
bool registerBundledFonts();

}  // namespace toolkit::ui
