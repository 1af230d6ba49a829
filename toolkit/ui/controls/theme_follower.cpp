/*
 * Filters the widget's events to look its host up again when it may have moved, and relays the
 * current host's signal through one stored connection.
 */
#include "toolkit/ui/controls/theme_follower.h"

#include <QEvent>

#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

ThemeFollower::ThemeFollower(QWidget* widget, std::function<void()> onChange)
    : QObject(widget), widget_(widget), onChange_(std::move(onChange)) {
  widget_->installEventFilter(this);
  attach();
}

bool ThemeFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_) {
    switch (event->type()) {
      case QEvent::ParentChange:
      case QEvent::Show:
      case QEvent::PaletteChange:
      case QEvent::FontChange:
        attach();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void ThemeFollower::attach() {
  ThemeHost* host = ThemeHost::of(widget_);
  if (host != host_) {
    QObject::disconnect(connection_);
    host_ = host;
    if (host) connection_ = connect(host, &ThemeHost::themeChanged, this, [this] { onChange_(); });
  }
  // Runs even when the host is unchanged, so palette and font changes reach the callback too; the
  // constructor already triggers one call.
  onChange_();
}

}  // namespace toolkit::ui
