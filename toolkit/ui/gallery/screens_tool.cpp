/*
 * Turns the command line into one of two runs: a single shot in a live window, or the whole
 * registry drawn into PNG files. The first looks up the names in the registry and hands the result
 * to buildShotWindow, the second leaves the work to renderShots and prints the paths it returns.
 * Errors go to stderr; the exit code is 2 for a request that cannot be met and 1 for an exception
 * while drawing.
 */
#include "toolkit/ui/gallery/screens_tool.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <exception>

#include "toolkit/ui/gallery/shot_renderer.h"

namespace toolkit::ui {
namespace {

int show(const ShotRegistry& registry, const QString& shotName, const QString& lookName,
         bool rightToLeft) {
  QTextStream err(stderr);
  // Has to come first, because front() on an empty vector is undefined.
  if (registry.shots().empty() || registry.looks().empty()) {
    err << "screens: nothing to show\n";
    return 2;
  }
  // An empty name means the first one registered; an unknown name gives null, which is reported
  // below.
  const Shot* shot = shotName.isEmpty() ? &registry.shots().front() : registry.shot(shotName);
  const Look* look = lookName.isEmpty() ? &registry.looks().front() : registry.look(lookName);
  if (!shot) {
    err << "screens: no shot named " << shotName << "\n";
    return 2;
  }
  if (!look) {
    err << "screens: no look named " << lookName << "\n";
    return 2;
  }
  std::unique_ptr<QWidget> window =
      buildShotWindow(*shot, *look, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  window->setWindowTitle(shot->name);
  window->show();
  // The window is owned by this function, so it lives until the event loop ends.
  return QApplication::exec();
}

}  // namespace

int runScreensTool(const ShotRegistry& registry) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Draws the screens gallery into PNG files."));
  parser.addHelpOption();
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                               QStringLiteral("folder"), QStringLiteral("build/screens"));
  const QCommandLineOption showOption(QStringLiteral("show"),
                                      QStringLiteral("Show a shot in a window until ended."));
  const QCommandLineOption look(QStringLiteral("look"), QStringLiteral("The look to show."),
                                QStringLiteral("name"));
  const QCommandLineOption rtl(QStringLiteral("rtl"), QStringLiteral("Lay it out right to left."));
  parser.addOptions({out, showOption, look, rtl});
  parser.addPositionalArgument(QStringLiteral("shot"), QStringLiteral("The shot to show."),
                               QStringLiteral("[shot]"));
  // parse() only reports an error, where process() would end the program with its own exit code.
  // That is also why help is handled by hand below; showHelp does not return.
  if (!parser.parse(QApplication::arguments())) {
    QTextStream(stderr) << "screens: " << parser.errorText() << "\n";
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);

  if (parser.isSet(showOption)) {
    const QStringList names = parser.positionalArguments();
    // value(0) is an empty string when no shot was named, as is the value of an unset look, and
    // show() takes both as the first one.
    return show(registry, names.value(0), parser.value(look), parser.isSet(rtl));
  }
  try {
    QTextStream output(stdout);
    // The paths arrive together once the last file is written, so a failure prints none of them,
    // even if earlier files are already on disk.
    for (const QString& path : renderShots(registry, parser.value(out))) output << path << "\n";
  } catch (const std::exception& error) {
    QTextStream(stderr) << "screens: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace toolkit::ui
