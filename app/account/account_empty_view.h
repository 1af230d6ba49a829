#pragma once

#include <QWidget>

#include "app/l10n/current_app_l10n.h"
#include "toolkit/ui/controls/glyph.h"

class QLabel;

namespace morvane {

// An empty list's view: an optional glyph above a text of the table, centred,
// in the language as it changes.
class AccountEmptyView final : public QWidget {
  Q_OBJECT

 public:
  // An empty glyph shows the text alone.
  AccountEmptyView(toolkit::ui::Glyph glyph, AppText text, QWidget* parent = nullptr);

  QString text() const;

 private:
  QLabel* text_;
};

}  // namespace morvane
