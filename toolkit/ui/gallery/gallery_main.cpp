/*
 * Starts the application, registers the fonts and the gallery, then returns the screens tool's
 * result as the exit code.
 */
#include <QApplication>

#include "toolkit/ui/gallery/gallery_page.h"
#include "toolkit/ui/gallery/screens_tool.h"
#include "toolkit/ui/theme/bundled_fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  toolkit::ui::registerBundledFonts();
  toolkit::ui::ShotRegistry registry;
  toolkit::ui::registerGallery(registry);
  return toolkit::ui::runScreensTool(registry);
}
