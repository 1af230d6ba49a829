/*
 * Keeps shots and looks in the order they were added and finds them by a linear search on the
 * name, the first winning among duplicates. Lookups return pointers into the vectors, so adding
 * another entry can leave them dangling. The focus mark is a dynamic property, which any QWidget
 * can carry.
 */
#include "toolkit/ui/gallery/shot_registry.h"

#include <QVariant>
#include <algorithm>

namespace toolkit::ui {
namespace {
constexpr char kFocusedProperty[] = "toolkit.ui.shotFocused";
}  // namespace

void ShotRegistry::addLook(Look look) { looks_.push_back(std::move(look)); }

void ShotRegistry::addShot(Shot shot) { shots_.push_back(std::move(shot)); }

const Shot* ShotRegistry::shot(const QString& name) const {
  const auto found = std::find_if(shots_.begin(), shots_.end(),
                                  [&](const Shot& shot) { return shot.name == name; });
  return found == shots_.end() ? nullptr : &*found;
}

const Look* ShotRegistry::look(const QString& name) const {
  const auto found = std::find_if(looks_.begin(), looks_.end(),
                                  [&](const Look& look) { return look.name == name; });
  return found == looks_.end() ? nullptr : &*found;
}

void showFocusedInShot(QWidget* control) { control->setProperty(kFocusedProperty, true); }

bool isShownFocusedInShot(const QWidget* widget) {
  // An unmarked widget yields an invalid QVariant, which reads as false.
  return widget->property(kFocusedProperty).toBool();
}

}  // namespace toolkit::ui
