#pragma once

namespace toolkit::ui {

// A disabled control draws its content at this opacity, as Material does.
inline constexpr double kDisabledOpacity = 0.38;

}  // namespace toolkit::ui
