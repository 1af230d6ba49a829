#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include "toolkit/ui/navigation/route.h"

namespace toolkit::ui {

enum class NavigationKind { Go, Push, Pop };

// The stack of routes. The top one is shown; the ones below keep their pages
// and state until they are removed.
class Navigator : public QObject {
  Q_OBJECT

 public:
  explicit Navigator(QObject* parent = nullptr);
  ~Navigator() override;

  // Replaces the whole stack with `route`.
  void go(std::unique_ptr<Route> route);
  // Puts `route` on top of the current one.
  void push(std::unique_ptr<Route> route);
  // Removes the top route unless it is the only one; says whether it did.
  bool pop();

  Route* top() const;
  int depth() const { return static_cast<int>(stack_.size()); }
  QStringList locations() const;

 signals:
  // Before the stack changes: the current top is still in place.
  void aboutToChange(toolkit::ui::NavigationKind kind);
  // After the stack changed and the removed routes are gone.
  void changed(toolkit::ui::NavigationKind kind);

 private:
  std::vector<std::unique_ptr<Route>> stack_;
};

}  // namespace toolkit::ui
