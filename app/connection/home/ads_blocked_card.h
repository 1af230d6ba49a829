#pragma once

#include <QPainter>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include "toolkit/ui/controls/glyph.h"

namespace morvane {

namespace blocked_card {
inline constexpr toolkit::ui::Glyph kShieldMoon{0xeaa9};
inline const QColor kGreen = QColor::fromRgb(0x22C55E);
inline constexpr double kRadius = 16;

// The green-tinted rounded card the blocked-ads figures sit on.
void paintBackground(QPainter& painter, const QRectF& box);
// The shield-and-moon glyph in its small green circle.
void paintIcon(QPainter& painter, const QRectF& circle);
}  // namespace blocked_card

// The home screen's blocked-ads total, refreshed at once and every 3 s. It
// takes no room at all until the total reaches 1.
class AdsBlockedCard final : public QWidget {
 public:
  static constexpr int kRefreshMs = 3000;

  explicit AdsBlockedCard(QWidget* parent = nullptr);

  qint64 shown() const { return shown_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void showTotal(qint64 total);

  qint64 shown_ = 0;
  QTimer refreshTimer_;
};

}  // namespace morvane
