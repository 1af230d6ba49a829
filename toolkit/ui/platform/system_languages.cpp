/*
 * Reads the system's languages at construction and again on a LocaleChange sent to the application
 * object, signalling only when the list differs.
 */
#include "toolkit/ui/platform/system_languages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace toolkit::ui {

SystemLanguages::SystemLanguages(QObject* parent)
    : QObject(parent), languages_(QLocale::system().uiLanguages()) {
  // The platform posts LocaleChange to the application object.
  QCoreApplication::instance()->installEventFilter(this);
}

bool SystemLanguages::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
    const QStringList now = QLocale::system().uiLanguages();
    if (now != languages_) {
      languages_ = now;
      emit changed(languages_);
    }
  }
  // The event is only watched, never consumed, so it goes on to the application object.
  return false;
}

}  // namespace toolkit::ui

#include "moc_system_languages.cpp"
