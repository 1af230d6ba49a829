/*
 * Lays a screen, a dimming scrim and a rounded panel over one another in a single widget, so an
 * overlay can be pictured without opening one. The constructor fixes the stacking and resizeEvent
 * places all three.
 */
#include "app/gallery/overlay_shot.h"

#include <QPainter>
#include <algorithm>

#include "app/theme/app_colors.h"

namespace morvane {
namespace {

// Dims what lies below.
class Scrim final : public QWidget {
 public:
  explicit Scrim(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 130)); }
};

// A dialog's or sheet's rounded surface under its content.
class Panel final : public QWidget {
 public:
  // Ownership passes from the unique_ptr to Qt's parent link, so the raw pointer is valid for the
  // panel's lifetime.
  Panel(std::unique_ptr<QWidget> content, double radius, bool topOnly, QWidget* parent)
      : QWidget(parent), content_(content.release()), radius_(radius), topOnly_(topOnly) {
    content_->setParent(this);
  }

  QSize sizeHint() const override { return content_->sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent*) override { content_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::of(this).surface);
    QRectF box(rect());
    // Pushes the lower rounded corners past the widget's edge, where they are clipped: with radius
    // 20 the box is 20 pixels taller than the panel.
    if (topOnly_) box.adjust(0, 0, 0, radius_);
    painter.drawRoundedRect(box, radius_, radius_);
  }

 private:
  QWidget* content_;
  double radius_;
  bool topOnly_;
};

}  // namespace

OverlayShot::OverlayShot(QWidget* under, std::unique_ptr<QWidget> content, Place place, double radius)
    : place_(place),
      under_(under),
      scrim_(new Scrim(this)),
      panel_(new Panel(std::move(content), radius, place == Place::bottom, this)) {
  under_->setParent(this);
  // Reparenting puts `under` on top of its new siblings, so it has to be lowered beneath the scrim
  // and panel.
  under_->lower();
}

void OverlayShot::resizeEvent(QResizeEvent*) {
  under_->setGeometry(rect());
  scrim_->setGeometry(rect());
  if (place_ == Place::centre) {
    const QSize size = panel_->sizeHint();
    panel_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  } else {
    // Keeps 80 pixels free above the sheet and caps it at 640: a height of 700 gives 620, one of
    // 820 gives 640.
    const int shown = std::min(height() - 80, 640);
    panel_->setGeometry(0, height() - shown, width(), shown);
  }
}

}  // namespace morvane
