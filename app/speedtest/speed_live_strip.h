#pragma once

#include <QPainterPath>
#include <QWidget>
#include <optional>

namespace morvane {

// The band of finished results above the gauge: download, upload and ping
// in three equal cells, each with a dot in its colour, a small label and
// the value; "—" where no result is in yet.
class SpeedLiveStrip final : public QWidget {
 public:
  static constexpr int kHeight = 76;

  explicit SpeedLiveStrip(QWidget* parent = nullptr);

  void setResults(std::optional<double> downloadMbps, std::optional<double> uploadMbps, std::optional<int> pingMs);
  // The frosted glass it is drawn on, in its own coordinates.
  QPainterPath glass() const;
  // The three values as shown, in order.
  QStringList values() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Names the strip by its labels and values, in the language shown.
  void showName();

  QStringList values_;
};

}  // namespace morvane
