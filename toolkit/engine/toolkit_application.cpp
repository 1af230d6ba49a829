/*
 * Wraps each event delivery in a catch-all and sorts an exception by event type and receiver. A
 * widget that throws in a paint, layout or build event gives a framework error naming the phase
 * and the view's class; other cases become uncaught errors. Either way the event counts as
 * handled.
 */
#include "toolkit/engine/toolkit_application.h"

#include <QWidget>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "toolkit/foundation/framework_error.h"
#include "toolkit/foundation/uncaught_error.h"

namespace toolkit {
namespace {

const char* viewPhase(QEvent::Type type) {
  switch (type) {
    case QEvent::Paint:
      return "while painting";
    case QEvent::LayoutRequest:
    case QEvent::Resize:
      return "during layout of";
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Show:
      return "while building";
    default:
      return nullptr;
  }
}

// The view's own class, which Qt's meta-object names only for Q_OBJECT classes.
std::string viewName(const QObject& view) {
  const char* mangled = typeid(view).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 ? readable.get() : mangled;
}

}  // namespace

ToolkitApplication::ToolkitApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ToolkitApplication::notify(QObject* receiver, QEvent* event) {
  // Read before delivery so that the catch block does not have to touch the event.
  const QEvent::Type type = event->type();
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const char* phase = viewPhase(type);
    // Both conditions are needed: Show and Resize events also go to a QWindow, which is not a
    // widget.
    if (phase != nullptr && receiver->isWidgetType()) {
      reportFrameworkError({std::current_exception(),
                            describeException(std::current_exception()),
                            std::string(phase) + " " + viewName(*receiver)});
    } else {
      reportUncaughtError(std::current_exception());
    }
    return true;
  }
}

}  // namespace toolkit
