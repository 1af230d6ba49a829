#pragma once

namespace toolkit::ui {

enum class Brightness { Light, Dark };

// Which of the root view's two themes shows: System follows the platform's
// brightness.
enum class ThemeMode { System, Light, Dark };

}  // namespace toolkit::ui
