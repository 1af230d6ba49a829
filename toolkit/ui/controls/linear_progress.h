#pragma once

#include "toolkit/ui/controls/progress_indicator.h"

namespace toolkit::ui {

// Material's linear progress indicator: a rounded bar filled from the start
// edge (the right one in right-to-left layouts), or two sweeping segments.
class LinearProgress : public ProgressIndicator {
  Q_OBJECT

 public:
  explicit LinearProgress(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit::ui
