#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace toolkit::ui::navigation_test {

// A scoped service that notes its name in `closed` when its scope closes it.
struct Holder {
  explicit Holder(std::vector<QString>& closed, QString name) : closed(closed), name(std::move(name)) {}
  void close() { closed.push_back(name); }
  std::vector<QString>& closed;
  QString name;
};
// One made outside any route and handed to several.
struct SharedHolder : Holder {
  using Holder::Holder;
};

}  // namespace toolkit::ui::navigation_test
