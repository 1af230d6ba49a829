#pragma once

#include <QWidget>

namespace morvane {

// A one-pixel line across the drawer in the app's border colour.
class DrawerDivider final : public QWidget {
 public:
  explicit DrawerDivider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane
