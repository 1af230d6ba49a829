#pragma once

#include <QEvent>
#include <QObject>

namespace morvane::host {

// The window's private messages: the tray icon's callback, the tip refresh and
// menu commands arrive as events posted to the window's message receiver.
inline constexpr QEvent::Type kTrayCallbackEvent = static_cast<QEvent::Type>(QEvent::User + 1);
inline constexpr QEvent::Type kTipRefreshEvent = static_cast<QEvent::Type>(QEvent::User + 2);
inline constexpr QEvent::Type kCommandEvent = static_cast<QEvent::Type>(QEvent::User + 3);

inline constexpr int kOpenCommand = 40001;
inline constexpr int kQuitCommand = 40002;

// What the user did to the tray icon. Activate is the desktop's own gesture
// for it (a StatusNotifierItem's activation, a click on most desktops), which
// such trays report instead of a double click.
enum class TrayEvent { ContextMenu, DoubleClick, Activate, Other };

class TrayCallback final : public QEvent {
 public:
  explicit TrayCallback(TrayEvent what) : QEvent(kTrayCallbackEvent), what_(what) {}
  TrayEvent what() const { return what_; }

 private:
  TrayEvent what_;
};

class Command final : public QEvent {
 public:
  explicit Command(int id) : QEvent(kCommandEvent), id_(id) {}
  int id() const { return id_; }

 private:
  int id_;
};

// Safe from any thread while `owner` lives.
void PostTrayEvent(QObject* owner, TrayEvent what);
void PostCommand(QObject* owner, int id);
void PostTipRefreshMessage(QObject* owner);

}  // namespace morvane::host
