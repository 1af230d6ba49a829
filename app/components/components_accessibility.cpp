/*
 * Tells Qt's accessibility layer how to describe the app's own widgets.
 * installComponentsAccessibility() registers componentInterface(), which Qt calls with a class
 * name and an object, and which answers with a matching interface or null. The interface of the
 * focus wrappers asks the widget's Activatable side whether it can be pressed, and spokenTextOf()
 * for its name.
 */
#include "app/components/components_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <mutex>

#include "app/components/activatable.h"
#include "app/components/primary_button.h"
#include "toolkit/ui/controls/accessible_controls.h"

namespace morvane {
namespace {

class AccessiblePrimaryButton final : public toolkit::ui::AccessibleButton {
 public:
  explicit AccessiblePrimaryButton(PrimaryButton* button) : AccessibleButton(button) {}

  QAccessible::State state() const override {
    QAccessible::State state = AccessibleButton::state();
    state.busy = primaryButton()->isLoading();
    return state;
  }

 private:
  // The cast holds because componentInterface() creates this interface for the PrimaryButton class
  // name alone.
  PrimaryButton* primaryButton() const { return static_cast<PrimaryButton*>(widget()); }
};

// The focus wrappers: buttons named by what they wrap.
class AccessibleTapWrapper final : public QAccessibleWidget {
 public:
  AccessibleTapWrapper(QWidget* widget, Activatable* target)
      : QAccessibleWidget(widget, QAccessible::Button), target_(target) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return spokenTextOf(widget());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // A wrapper with nothing to run is reported as disabled even if the widget itself is enabled.
    state.disabled = state.disabled || !target_->canActivate();
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (target_->canActivate()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Asked again here, because the answer may have changed since actionNames() listed the press
      // action.
      if (target_->canActivate()) target_->activate();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  Activatable* target_;
};

QAccessibleInterface* componentInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // These strings must equal the class names in Qt's meta-objects, namespace included. Renaming or
  // moving a class without changing its string here would lose its role.
  if (className == QLatin1String("morvane::ShieldLogo") || className == QLatin1String("morvane::UserAvatar") ||
      className == QLatin1String("morvane::BrandLogo")) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  if (className == QLatin1String("morvane::PrimaryButton")) {
    return new AccessiblePrimaryButton(static_cast<PrimaryButton*>(widget));
  }
  if (className == QLatin1String("morvane::FocusableTapTarget") ||
      className == QLatin1String("morvane::FocusableCard")) {
    // Activatable is a second base beside QWidget, so only a dynamic cast can cross over to it.
    // The interface uses the result without a null check, so a class added to this branch must
    // derive from Activatable.
    return new AccessibleTapWrapper(widget, dynamic_cast<Activatable*>(widget));
  }
  return nullptr;
}

}  // namespace

void installComponentsAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(componentInterface); });
}

QString brandName() { return QStringLiteral("Morvane VPN"); }

QString spokenTextOf(const QWidget* view) {
  if (!view) return {};
  if (!view->accessibleName().isEmpty()) return view->accessibleName();
  if (const auto* label = qobject_cast<const QLabel*>(view)) {
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
  }
  // Searches depth first in child order and passes over children with nothing to say. A row with
  // an icon label without text and then a label "Log in" is spoken as "Log in".
  for (const QObject* child : view->children()) {
    if (!child->isWidgetType()) continue;
    const QString text = spokenTextOf(static_cast<const QWidget*>(child));
    if (!text.isEmpty()) return text;
  }
  return {};
}

}  // namespace morvane
