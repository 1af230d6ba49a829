/*
 * Both functions forward to showSnackBar and differ only in colour; each has its own 4000 ms, so
 * change the two together.
 */
#include "app/components/status_snack_bars.h"

#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {

using namespace std::chrono_literals;

void showErrorSnackBar(QWidget* anchor, const QString& message) {
  toolkit::ui::showSnackBar(anchor, {message, kErrorSnackBarColour, 4000ms});
}

void showConfirmationSnackBar(QWidget* anchor, const QString& message) {
  toolkit::ui::showSnackBar(anchor, {message, kConfirmationSnackBarColour, 4000ms});
}

}  // namespace morvane
