/*
 * Tells whether an arrow key has work left inside a text editor: line edits through comparable
 * snapshots of the caret, multi-line editors by trying the move on a copied cursor.
 */
#include "toolkit/ui/focus/text_editor_keys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace toolkit::ui {
namespace {

QTextCursor::MoveOperation cursorMoveOf(FocusDirection direction) {
  switch (direction) {
    case FocusDirection::Left:
      return QTextCursor::Left;
    case FocusDirection::Right:
      return QTextCursor::Right;
    case FocusDirection::Up:
      return QTextCursor::Up;
    case FocusDirection::Down:
      return QTextCursor::Down;
  }
  return QTextCursor::NoMove;
}

}  // namespace

LineEditCaret LineEditCaret::of(const QLineEdit& edit) {
  return {edit.cursorPosition(), edit.selectionStart(), edit.selectionLength()};
}

// A null widget fails both casts and gives false.
bool multiLineCursorCanMove(const QWidget* widget, FocusDirection direction) {
  QTextCursor cursor;
  if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
    cursor = edit->textCursor();
  } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
    cursor = plain->textCursor();
  } else {
    return false;
  }
  // A copy: trying the move leaves the editor's own cursor where it is.
  const int position = cursor.position();
  const int anchor = cursor.anchor();
  const bool moved = cursor.movePosition(cursorMoveOf(direction));
  // A dropped selection can leave the position alone and show only in the anchor: position 5 with
  // anchor 2 becoming 5 and 5 still counts as a move.
  return moved || cursor.position() != position || cursor.anchor() != anchor;
}

}  // namespace toolkit::ui
