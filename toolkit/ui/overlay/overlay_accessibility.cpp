/*
 * Maps overlay widgets to accessible interfaces through one factory, registered with Qt on the
 * first install call. The interfaces differ from the plain widget one in their role and, for
 * modals, their state.
 */
#include "toolkit/ui/overlay/overlay_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "toolkit/ui/overlay/modal_layer.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace toolkit::ui {
namespace {

class ModalAccessible final : public QAccessibleWidget {
 public:
  explicit ModalAccessible(QWidget* layer) : QAccessibleWidget(layer, QAccessible::Dialog) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = true;
    return state;
  }
};

QAccessibleInterface* overlayInterface(const QString&, QObject* object) {
  // The cast also matches subclasses, so a DrawerLayer gets the dialog role without an entry of
  // its own.
  if (auto* layer = qobject_cast<ModalLayer*>(object)) return new ModalAccessible(layer);
  if (auto* host = qobject_cast<SnackBarHost*>(object)) {
    return new QAccessibleWidget(host, QAccessible::AlertMessage);
  }
  // Null leaves other objects to Qt's remaining factories.
  return nullptr;
}

}  // namespace

void installOverlayAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&overlayInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace toolkit::ui
