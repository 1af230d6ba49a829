#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "toolkit/ui/theme/theme_data.h"

namespace toolkit::ui {

// What a shot is built for.
struct ShotContext {
  QString look;  // the name of the look, "dark", "light"...
  Qt::LayoutDirection direction = Qt::LeftToRight;
};

// One picture of the screens tool: a function that builds a widget (a page,
// a screen in one of its states) and the size to show it at. The tool puts
// the widget into a root view themed with the look and laid out in the
// direction, so the widget itself only builds content.
struct Shot {
  QString name;  // file names: <name>-<look>-<ltr|rtl>.png
  QSize size;
  std::function<QWidget*(const ShotContext&)> build;
};

// A theme the shots are shown in.
struct Look {
  QString name;
  ThemeData theme;
};

// The shots and looks of the screens tool. Each shot is drawn in every look
// and both directions; the app adds its screens and its own looks next to the
// controls gallery.
class ShotRegistry {
 public:
  void addLook(Look look);
  void addShot(Shot shot);

  const std::vector<Look>& looks() const { return looks_; }
  const std::vector<Shot>& shots() const { return shots_; }
  const Shot* shot(const QString& name) const;
  const Look* look(const QString& name) const;

 private:
  std::vector<Look> looks_;
  std::vector<Shot> shots_;
};

// Marks a control whose focused look a shot should show. Only one control can
// hold the focus at a time, so the tool draws the picture unfocused and then,
// one marked control after another, gives it the focus and copies its own
// area from a fresh drawing.
void showFocusedInShot(QWidget* control);
bool isShownFocusedInShot(const QWidget* widget);

}  // namespace toolkit::ui
