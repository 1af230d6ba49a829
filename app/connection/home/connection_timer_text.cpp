/*
 * Shows how long a connection has lasted as a running clock. A one-second timer only asks for a
 * repaint and renews the accessible name; the text itself is worked out from the system clock each
 * time, so late or missed ticks add no drift.
 */
#include "app/connection/home/connection_timer_text.h"

#include <QPainter>
#include <chrono>
#include <cmath>

#include "app/connection/home/traffic_format.h"
#include "app/connection/home/home_text.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kTimerTextSize = 15;

}  // namespace

ConnectionTimerText::ConnectionTimerText(std::optional<QDateTime> startedAt, QWidget* parent)
    : QWidget(parent), startedAt_(std::move(startedAt)) {
  // Never squeezed by a page taller than its window.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Set here as well, so the name is right before the first tick a second later.
  setAccessibleName(text());
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] {
    setAccessibleName(text());
    update();
  });
  timer_.start();
}

QString ConnectionTimerText::elapsedText(const std::optional<QDateTime>& startedAt, const QDateTime& now) {
  std::chrono::microseconds elapsed{0};
  // A start at 12:00:00 seen at 12:01:05 gives 65,000 ms, converted to microseconds for
  // formatElapsed. Any other case keeps the zero.
  if (startedAt && *startedAt < now) elapsed = std::chrono::milliseconds(startedAt->msecsTo(now));
  return formatElapsed(elapsed);
}

QString ConnectionTimerText::text() const { return elapsedText(startedAt_, QDateTime::currentDateTimeUtc()); }

QSize ConnectionTimerText::sizeHint() const {
  const QFontMetricsF metrics(homeFont(this, toolkit::ui::fonts::jetBrainsMono, kTimerTextSize));
  // In a monospaced font each digit is equally wide, so zeros can stand for any time and the width
  // stays steady while the clock runs. Rounding up and the extra 8 avoid clipping.
  return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("00:00:00")))) + 8, int(std::ceil(metrics.height()))};
}

void ConnectionTimerText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(homeFont(this, toolkit::ui::fonts::jetBrainsMono, kTimerTextSize));
  painter.setPen(AppColors::of(this).textSecondary);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace morvane

#include "moc_connection_timer_text.cpp"
