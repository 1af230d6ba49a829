/*
 * Holds the texts the process shows now and passes them to views. A setter swaps the shared
 * pointer and then signals; showAppTexts turns each signal into another call of a view's callback.
 * Texts must be set before the first view asks.
 */
#include "app/l10n/current_app_l10n.h"

#include <stdexcept>

namespace morvane {

// One root view per process: every view shows the texts it set.
const AppL10n& AppL10n::of(const QWidget*) { return CurrentAppL10n::instance().texts(); }

CurrentAppL10n& CurrentAppL10n::instance() {
  static CurrentAppL10n current;
  return current;
}

const AppL10n& CurrentAppL10n::texts() const {
  if (texts_ == nullptr) throw std::logic_error("AppL10n asked for before any texts were loaded");
  return *texts_;
}

void CurrentAppL10n::setTexts(std::shared_ptr<const AppL10n> texts) {
  if (texts == nullptr) throw std::invalid_argument("CurrentAppL10n::setTexts needs texts");
  texts_ = std::move(texts);
  emit changed();
}

void showAppTexts(QObject* owner, std::function<void(const AppL10n& texts)> show) {
  show(CurrentAppL10n::instance().texts());
  // Owner is the connection's context object: Qt drops the connection when owner is destroyed, and
  // show is not called after that.
  QObject::connect(&CurrentAppL10n::instance(), &CurrentAppL10n::changed, owner,
                   [show = std::move(show)] { show(CurrentAppL10n::instance().texts()); });
}

}  // namespace morvane

#include "moc_current_app_l10n.cpp"
