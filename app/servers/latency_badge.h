#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace toolkit::ui {
class CircularProgress;
}

namespace morvane {

// A location's measured latency: a small spinner while the probe is out,
// "—" in the muted colour when there is no figure, else a Wi-Fi glyph and
// "42 ms" in the latency's colour.
class LatencyBadge final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 20;
  static constexpr int kSpinnerSize = 14;
  static constexpr double kGlyphSize = 14;
  inline static const QString kUnknown = QStringLiteral("—");

  explicit LatencyBadge(QWidget* parent = nullptr);

  void setLatency(std::optional<int> milliseconds, bool probing);
  bool isProbing() const { return probing_; }
  // What it says: empty while probing.
  QString text() const;
  QColor textColour() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont textFont() const;

  std::optional<int> latency_;
  bool probing_ = false;
  toolkit::ui::CircularProgress* spinner_;
};

}  // namespace morvane
