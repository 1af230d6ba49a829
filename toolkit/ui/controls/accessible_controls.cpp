/*
 * Tells Qt's accessibility layer how to describe the painted controls. A factory receives a class
 * name and an object and returns a matching interface, or null to let Qt look further; the
 * interfaces read the widget at the moment of a query instead of keeping a copy of its state.
 * Button actions end in a click on the widget, guarded by isClickable(), which subclasses narrow.
 * Tabs have no widgets, so the tab bar's interface makes theirs on demand, remembers their ids and
 * deletes them with itself. Marking a widget as decoration sets a property that the factory tests
 * before the class name.
 */
#include "toolkit/ui/controls/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <cmath>
#include <mutex>

#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/progress_indicator.h"
#include "toolkit/ui/controls/tab_bar.h"

namespace toolkit::ui {
namespace {

// The mark lives on the widget, not on its interface, so it still holds when Qt deletes the
// interface and asks the factory for a new one.
constexpr char kDecorative[] = "toolkit.ui.decorative";

class AccessibleDecoration final : public QAccessibleWidget {
 public:
  explicit AccessibleDecoration(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  // Empty for every kind of text, not just the name, so that a label's own words do not come
  // through as a value or description.
  QString text(QAccessible::Text) const override { return {}; }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    state.focusable = false;
    return state;
  }
};

// Name from the accessible name, else the visible text.
QString nameOf(const QAbstractButton* button) {
  return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
}

class AccessibleFilledButton final : public AccessibleButton {
 public:
  explicit AccessibleFilledButton(FilledButton* button) : AccessibleButton(button) {}

  QAccessible::State state() const override {
    QAccessible::State state = AccessibleButton::state();
    state.busy = filledButton()->isBusy();
    return state;
  }

 protected:
  // actionNames() and doAction() both ask this, so while the button is busy the press is neither
  // offered nor carried out.
  bool isClickable() const override { return AccessibleButton::isClickable() && !filledButton()->isBusy(); }

 private:
  // The cast holds because the constructor takes nothing but a FilledButton; the other interfaces
  // here rely on the same rule.
  FilledButton* filledButton() const { return static_cast<FilledButton*>(widget()); }
};

class AccessibleListRow final : public AccessibleButton {
 public:
  explicit AccessibleListRow(ListRow* row) : AccessibleButton(row) {}

  QAccessible::Role role() const override {
    // Replaces the base's choice altogether: a row is not reported as a check box, whatever
    // isCheckable() says.
    return row()->isActivatable() ? QAccessible::Button : QAccessible::ListItem;
  }

 protected:
  bool isClickable() const override { return AccessibleButton::isClickable() && row()->isActivatable(); }

 private:
  ListRow* row() const { return static_cast<ListRow*>(widget()); }
};

class AccessibleProgress final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleProgress(ProgressIndicator* indicator)
      : QAccessibleWidget(indicator, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes, the value interface sits at another address than
    // the object's start, and a bare this would lose that through void*.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && indicator()->value()) {
      // The value is a fraction: 0.426 becomes 42.6, rounds to 43 and reads "43%". Without a value
      // the base answers.
      return QString::number(int(std::lround(*indicator()->value() * 100))) + QLatin1Char('%');
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.busy = indicator()->isIndeterminate();
    return state;
  }

  QVariant currentValue() const override {
    // Same 0 to 100 scale as maximumValue(), but not rounded: 0.426 gives 42.6 here. A missing
    // value reads as 0.
    return indicator()->value() ? *indicator()->value() * 100 : 0.0;
  }
  // Progress is for reading only, so a request to change it is dropped.
  void setCurrentValue(const QVariant&) override {}
  // An indeterminate indicator has no range, as assistive tools expect.
  QVariant maximumValue() const override { return indicator()->isIndeterminate() ? 0.0 : 100.0; }
  QVariant minimumValue() const override { return 0.0; }
  QVariant minimumStepSize() const override { return 0.0; }

 private:
  ProgressIndicator* indicator() const { return static_cast<ProgressIndicator*>(widget()); }
};

// One tab of a tab bar: no widget of its own, so the bar's interface makes
// and keeps these.
class AccessibleTab final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleTab(TabBar* bar, int index) : bar_(bar), index_(index) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // A tab is known by its position alone. If the bar shrinks from 3 tabs to 2, index 2 turns
  // invalid, and it is valid again once there is a third tab.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  // With no QObject behind it, Qt cannot find or clean up this interface by object;
  // AccessibleTabBar registers and deletes it by id instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    // Also null while the top-level widget has no native window yet.
    return bar_ ? bar_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    // at() needs an index in range, so validity is tested first.
    if (t == QAccessible::Name && isValid()) return bar_->tabs().at(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect tab = bar_->tabRect(index_);
    // Only the corner needs mapping to the screen: a tab at (80, 0) in a bar whose origin is at
    // (100, 50) starts at (180, 50), its size unchanged.
    return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
  }

  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = bar_->currentIndex() == index_;
    // The keyboard focus belongs to the bar as a whole, so it is reported on the selected tab.
    state.focused = state.selected && bar_->hasFocus();
    state.disabled = !bar_->isEnabled();
    state.invisible = !bar_->isVisible();
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // actionNames() offers the press in any state, so a stale index or a disabled bar is turned
    // away here.
    if (action == pressAction() && isValid() && bar_->isEnabled()) bar_->chooseTab(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Becomes null when the bar is destroyed; methods that use the bar test it first, directly or
  // through isValid().
  QPointer<TabBar> bar_;
  int index_;
};

class AccessibleTabBar final : public QAccessibleWidget {
 public:
  explicit AccessibleTabBar(TabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~AccessibleTabBar() override {
    // Qt drops an interface when its QObject dies, but tabs have none and would stay registered
    // after the bar.
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return bar()->count(); }

  QAccessibleInterface* child(int index) const override {
    // The range is tested before the cache, so a tab kept from when the bar was longer is not
    // handed out.
    if (index < 0 || index >= bar()->count()) return nullptr;
    if (const auto found = tabs_.constFind(index); found != tabs_.cend()) {
      return QAccessible::accessibleInterface(*found);
    }
    auto* tab = new AccessibleTab(bar(), index);
    // Registering passes ownership to Qt and yields the id by which the tab is found again, so
    // repeated calls return the same interface.
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Tabs come into being only in child(), so searching those already made is enough.
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Screen coordinates become the bar's own; child() turns an index out of range into null.
    return child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))));
  }

 private:
  TabBar* bar() const { return static_cast<TabBar*>(widget()); }

  // Ids and not pointers, because looking up a deleted interface's id gives null where a pointer
  // would dangle. Mutable, since the const child() fills it.
  mutable QHash<int, QAccessible::Id> tabs_;
};

template <class Control>
bool is(const QString& className) {
  // An exact match on the full meta-object name, namespace included; a subclass does not match its
  // base's name.
  return className == QLatin1String(Control::staticMetaObject.className());
}

QAccessibleInterface* controlsFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // Comes before the class names, so that the mark wins for a painted control and also reaches
  // widgets whose class is not listed below.
  if (object->property(kDecorative).toBool()) return new AccessibleDecoration(static_cast<QWidget*>(object));
  if (is<FilledButton>(className)) {
    return new AccessibleFilledButton(static_cast<FilledButton*>(object));
  }
  if (is<ListRow>(className)) return new AccessibleListRow(static_cast<ListRow*>(object));
  if (is<ProgressIndicator>(className)) {
    return new AccessibleProgress(static_cast<ProgressIndicator*>(object));
  }
  if (is<TabBar>(className)) return new AccessibleTabBar(static_cast<TabBar*>(object));
  // Qt asks with the object's own class name first and then with its bases' in turn, so a
  // ButtonBase subclass without an entry above ends up here.
  if (is<ButtonBase>(className)) return new AccessibleButton(static_cast<ButtonBase*>(object));
  return nullptr;
}

}  // namespace

AccessibleButton::AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button) {}

QAccessible::Role AccessibleButton::role() const {
  return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

QString AccessibleButton::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return nameOf(button());
  return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = button()->isDown();
  state.checkable = button()->isCheckable();
  state.checked = button()->isChecked();
  return state;
}

QStringList AccessibleButton::actionNames() const {
  if (!isClickable()) return QAccessibleWidget::actionNames();
  // Offers one of the two names, ahead of Qt's own actions such as setting the focus.
  return QStringList{button()->isCheckable() ? toggleAction() : pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& action) {
  if (action == pressAction() || action == toggleAction()) {
    // Asked again here, since the state may have changed after the names were read. A refused
    // click still returns and does not fall through to the base.
    if (isClickable()) button()->click();
    return;
  }
  QAccessibleWidget::doAction(action);
}

QAbstractButton* AccessibleButton::button() const { return static_cast<QAbstractButton*>(widget()); }

bool AccessibleButton::isClickable() const { return button()->isEnabled(); }

void markDecorative(QWidget* widget) {
  // The factory and the property must both be in place before the query below: it makes an
  // interface if there is none, and that one is then a decoration at once. The widget must not be
  // null.
  installControlsAccessibility();
  widget->setProperty(kDecorative, true);
  // Qt may have made the widget's interface already (a label tells of its
  // text as soon as it has one): it is made again, as a decoration.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
  // Any other kind was made before the mark. Once it is deleted, the next query asks the factory
  // anew.
  if (made && !dynamic_cast<AccessibleDecoration*>(made)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void installControlsAccessibility() {
  static std::once_flag once;
  std::call_once(once, [] { QAccessible::installFactory(controlsFactory); });
}

}  // namespace toolkit::ui
