#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace toolkit::ui {

class ThemeHost;

// Calls back whenever the theme a widget paints with changes: on every change
// its root's ThemeHost reports, and when the widget comes under another host
// (it is parented or shown there). For widgets that hand theme values to
// children or to their own geometry, where painting from themeOf() alone is
// not enough. Lives as the widget's child.
class ThemeFollower final : public QObject {
 public:
  ThemeFollower(QWidget* widget, std::function<void()> onChange);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void attach();

  QWidget* widget_;
  std::function<void()> onChange_;
  QPointer<ThemeHost> host_;
  QMetaObject::Connection connection_;
};

}  // namespace toolkit::ui
