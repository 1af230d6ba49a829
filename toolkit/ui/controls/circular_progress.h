#pragma once

#include "toolkit/ui/controls/progress_indicator.h"

namespace toolkit::ui {

// Material's circular progress indicator: a ring filled to the value, or a
// spinning arc. Its track shows for a value only, unless a colour is set.
class CircularProgress : public ProgressIndicator {
  Q_OBJECT

 public:
  explicit CircularProgress(QWidget* parent = nullptr);

  void setStrokeWidth(double width);
  double strokeWidth() const { return strokeWidth_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double strokeWidth_ = 4;
};

}  // namespace toolkit::ui
