#pragma once

#include <QWidget>

#include "toolkit/ui/controls/glyph.h"

class QLabel;

namespace morvane {

// An empty list's view: an optional glyph above a text, centred.
class AccountEmptyView final : public QWidget {
  Q_OBJECT

 public:
  // An empty glyph shows the text alone.
  AccountEmptyView(toolkit::ui::Glyph glyph, const QString& text, QWidget* parent = nullptr);

  QString text() const;

 private:
  QLabel* text_;
};

}  // namespace morvane
