#pragma once

#include "toolkit/ui/focus/focus_direction.h"

class QLineEdit;
class QWidget;

namespace toolkit::ui {

// Where a line edit's cursor and selection stand: an arrow key that leaves
// them as they were found the cursor at its edge.
struct LineEditCaret {
  int cursor = 0;
  int selectionStart = -1;
  int selectionLength = 0;

  static LineEditCaret of(const QLineEdit& edit);
  bool operator==(const LineEditCaret&) const = default;
};

// Whether a multi-line editor (QTextEdit, QPlainTextEdit) would move its
// cursor, or collapse its selection, for the arrow key of `direction`. False
// for every other widget.
bool multiLineCursorCanMove(const QWidget* widget, FocusDirection direction);

}  // namespace toolkit::ui
