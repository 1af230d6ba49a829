#pragma once

#include <QColor>
#include <QWidget>

namespace morvane {

// A logo in a softly glowing circle of the accent colour. The glow reaches
// past the circle, so the widget is larger than the logo.
class LogoHalo final : public QWidget {
 public:
  // Takes ownership of `logo`, shown centred at its preferred size;
  // `logoSize` is the size of the logo itself within it.
  LogoHalo(QWidget* logo, double logoSize, const QColor& accent, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* logo_;
  double logoSize_;
  QColor accent_;
};

}  // namespace morvane
