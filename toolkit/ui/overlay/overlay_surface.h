#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <memory>

namespace toolkit::ui {

// The panel a modal shows its content on: a filled shape with rounded
// corners (all of them, or the top ones of a bottom sheet) around the content.
class OverlaySurface final : public QWidget {
 public:
  enum class RoundedCorners { All, Top };

  // An invalid background paints with the theme's surface colour.
  OverlaySurface(std::unique_ptr<QWidget> content, QColor background, double cornerRadius,
                 RoundedCorners corners, QMargins padding);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
  double cornerRadius_;
  RoundedCorners corners_;
};

}  // namespace toolkit::ui
