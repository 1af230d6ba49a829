#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/ui/overlay/modal_layer.h"

namespace toolkit::ui {

struct DrawerOptions {
  // Empty: "Navigation menu" in the language shown.
  QString accessibleName;
  // Invalid: the theme's surface colour.
  QColor background;
  // The drawer's width for the root view's width; none: Material's 304, and
  // never closer than 56 to the far edge.
  std::function<int(int rootWidth)> width;
};

// The drawer's layer: the panel slides in from the leading edge (the right
// one in a right-to-left layout) over the scrim.
class DrawerLayer final : public ModalLayer {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{250};

  DrawerLayer(QWidget* anchor, const DrawerOptions& options);

  void present(std::unique_ptr<QWidget> content);

 protected:
  QRect surfaceGeometry(double t) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  DrawerOptions options_;
};

// A side drawer over the root view of `anchor`: open() builds its content
// afresh each time; Escape, a tap on the scrim or close() closes it.
class SideDrawer {
 public:
  using ContentBuilder = std::function<std::unique_ptr<QWidget>()>;

  SideDrawer(QWidget* anchor, ContentBuilder build, DrawerOptions options = {});
  ~SideDrawer();
  SideDrawer(const SideDrawer&) = delete;
  SideDrawer& operator=(const SideDrawer&) = delete;

  void open();
  void close();
  // Open, or opening; false from the moment it starts to close.
  bool isOpen() const;

 private:
  QPointer<QWidget> anchor_;
  ContentBuilder build_;
  DrawerOptions options_;
  QPointer<DrawerLayer> layer_;
};

}  // namespace toolkit::ui
