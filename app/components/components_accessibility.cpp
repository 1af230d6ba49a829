#include "app/components/components_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <mutex>

namespace morvane {
namespace {

QAccessibleInterface* componentInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("morvane::ShieldLogo") || className == QLatin1String("morvane::UserAvatar"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void installComponentsAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(componentInterface); });
}

QString brandName() { return QStringLiteral("Morvane VPN"); }

}  // namespace morvane
