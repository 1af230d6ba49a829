/*
 * Fills a strip one pixel high, as wide as its layout allows, with the border colour looked up at
 * each paint.
 */
#include "app/components/drawer_divider.h"

#include <QPainter>

#include "app/theme/app_colors.h"

namespace morvane {

DrawerDivider::DrawerDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DrawerDivider::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).border); }

}  // namespace morvane
