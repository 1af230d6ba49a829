#pragma once

#include <QApplication>

namespace toolkit {

// The application object: turns exceptions thrown while Qt delivers an event
// into reports instead of letting them unwind through Qt. Errors while a view
// paints, lays out or resizes go to the framework-error hook, the rest to the
// hook for uncaught errors.
class ToolkitApplication : public QApplication {
 public:
  ToolkitApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace toolkit
