#include "toolkit/ui/theme/bundled_fonts.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QResource>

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
      // Read where the program holds them (stored uncompressed) rather than
      // copied onto the heap: the emoji font alone is 11 MB, of which a
      // page only becomes resident once a glyph on it is drawn.
      const QResource font(folder.filePath(file));
      const QByteArray data =
          font.compressionAlgorithm() == QResource::NoCompression
              ? QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()), qsizetype(font.size()))
              : font.uncompressedData();
      all = QFontDatabase::addApplicationFontFromData(data) >= 0 && all;
    }
    return all && !folder.isEmpty();
  }();
  return registered;
}

}  // namespace toolkit::ui
