#include <QDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/engine/toolkit_application.h"
#include "toolkit/engine/view_controller.h"

// A plain window around the engine until the real main window exists.
int main(int argc, char** argv) {
  toolkit::ToolkitApplication application(argc, argv);
  const std::vector<std::string> arguments(argv, argv + argc);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Morvane VPN"));
  window.resize(430, 820);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);

  toolkit::ViewController controller;
  layout->addWidget(controller.view());

  const QString module = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/libapp.so"));
  QString error;
  if (!controller.engine().Run(module, arguments, &error)) {
    std::fprintf(stderr, "quorlin: cannot start the app: %s\n", qPrintable(error));
    return 1;
  }
  window.show();
  return application.exec();
}
