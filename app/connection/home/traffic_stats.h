#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

#include "app/connection/home/home_look.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {

class TrafficWave;

// One figure of the card: the glyph in a small circle of its accent, the
// value in JetBrains Mono glowing in the accent, the caption under it.
class TrafficStatItem final : public QWidget {
 public:
  TrafficStatItem(toolkit::ui::Glyph icon, QString caption, QColor accent, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const { return value_; }
  QString caption() const { return caption_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::Glyph icon_;
  QString caption_;
  QColor accent_;
  QString value_;
};

// The traffic card: the wave across its top while connected, then upload,
// download and latency side by side.
class TrafficStats final : public QWidget {
 public:
  explicit TrafficStats(QWidget* parent = nullptr);

  void setFigures(const TrafficFigures& figures);

  TrafficWave* wave() const { return wave_; }
  const std::array<TrafficStatItem*, 3>& items() const { return items_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TrafficWave* wave_;
  std::array<TrafficStatItem*, 3> items_;
};

}  // namespace morvane
