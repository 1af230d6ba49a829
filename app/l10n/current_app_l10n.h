#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/l10n/app_l10n.h"

namespace morvane {

// The texts the app shows now. The root view sets them from the delegate at
// start and after every change of language; views read texts() when they
// draw and listen to changed() to draw again.
class CurrentAppL10n final : public QObject {
  Q_OBJECT

 public:
  CurrentAppL10n() = default;

  // The process-wide one.
  static CurrentAppL10n& instance();

  // Asking before any texts were set is a programming error: it throws
  // std::logic_error. The reference holds until the next setTexts().
  const AppL10n& texts() const;

  // Throws std::invalid_argument for null.
  void setTexts(std::shared_ptr<const AppL10n> texts);

 signals:
  void changed();

 private:
  std::shared_ptr<const AppL10n> texts_;
};

// One text of the table, named by its accessor.
using AppText = QString (AppL10n::*)() const;

// Calls `show` with the texts shown now, and again after every change of
// them while `owner` lives: how a view keeps its texts in the language.
void showAppTexts(QObject* owner, std::function<void(const AppL10n& texts)> show);

}  // namespace morvane
