#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QWidget;

namespace toolkit::ui {

// Registers the accessible interfaces of the painted controls whose role,
// state or actions Qt's own do not give: every button (its actions click
// it), the filled button (busy), the progress indicators (progress bar with
// a value), the tab bar (page tab list with page tabs) and the list row
// (button or list item). Their constructors call it; later calls do nothing.
void installControlsAccessibility();

// Marks a widget that only decorates (a glyph beside a text that says the
// same, a picture beside its name): assistive tools are told there is
// nothing there to read (hidden, no name). Mark it before it is shown.
void markDecorative(QWidget* widget);

// A painted button as assistive tools see it: a check box when checkable,
// else a button, named by its accessible name or its text. Its press and
// toggle actions click it, so that they take the way a tap takes (the
// button's own nextCheckState included); Qt's own toggle action sets the
// checked state directly and would pass by it.
class AccessibleButton : public QAccessibleWidget {
 public:
  explicit AccessibleButton(QAbstractButton* button);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 protected:
  QAbstractButton* button() const;
  // Whether a click would do anything now: enabled, by default.
  virtual bool isClickable() const;
};

}  // namespace toolkit::ui
