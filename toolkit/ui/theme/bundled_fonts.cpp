#include "toolkit/ui/theme/bundled_fonts.h"

#include <QDir>
#include <QFontDatabase>

// The resource lives in an object of the static library that nothing else
// refers to: naming it here keeps it in the link.
static void initFontResource() { Q_INIT_RESOURCE(toolkit_ui_fonts); }

namespace toolkit::ui {

bool registerBundledFonts() {
  static const bool registered = [] {
    initFontResource();
    bool all = true;
    const QDir folder(QStringLiteral(":/toolkit/ui/fonts"));
    for (const QString& file : folder.entryList(QDir::Files)) {
      all = QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0 && all;
    }
    return all && !folder.isEmpty();
  }();
  return registered;
}

}  // namespace toolkit::ui
