#pragma once

#include <QWidget>
#include <memory>

namespace morvane {

// A screen under a scrim, with a dialog in the middle or a sheet at the
// bottom, as the overlays show them.
class OverlayShot final : public QWidget {
 public:
  enum class Place { centre, bottom };

  // Takes ownership of `under` and `content`.
  OverlayShot(QWidget* under, std::unique_ptr<QWidget> content, Place place, double radius);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Place place_;
  QWidget* under_;
  QWidget* scrim_;
  QWidget* panel_;
};

}  // namespace morvane
