#pragma once

#include <QPixmap>
#include <QWidget>

namespace morvane {

// The soft colour backdrop behind the whole home page. Its picture never
// changes, so it is drawn once per size and kept: the layers above repaint
// every frame and would otherwise redraw two page-sized gradients each time.
class HomeBackdrop final : public QWidget {
 public:
  explicit HomeBackdrop(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace morvane
