#pragma once

#include <QPainterPath>
#include <QWidget>
#include <optional>

namespace morvane {

// The card of a finished run: "Your results" beside a green check, then
// download, upload and ping, each with its icon, value and unit.
class SpeedResultsCard final : public QWidget {
 public:
  static constexpr int kWidth = 290;

  explicit SpeedResultsCard(QWidget* parent = nullptr);

  void setResults(std::optional<double> downloadMbps, std::optional<double> uploadMbps, std::optional<int> pingMs);
  // The frosted glass it is drawn on, in its own coordinates.
  QPainterPath glass() const;
  // The three values as shown, in order.
  QStringList values() const { return values_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Names the card by its title, labels and values, in the language shown.
  void showName();

  QStringList values_;
};

}  // namespace morvane
