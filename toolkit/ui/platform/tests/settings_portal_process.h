#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace toolkit::ui {

// The portal stand-in (settings_portal.py) as a process of its own on a
// private bus, serving the values it is started with.
class SettingsPortalProcess {
 public:
  struct Value {
    QString nameSpace;
    QString key;
    // GVariant text, such as "uint32 1" or "false".
    QString text;
  };
  enum class Answers { Always, Never };

  SettingsPortalProcess(const QString& busAddress, const QList<Value>& values, Answers answers = Answers::Always);
  ~SettingsPortalProcess();
  SettingsPortalProcess(const SettingsPortalProcess&) = delete;
  SettingsPortalProcess& operator=(const SettingsPortalProcess&) = delete;

  // Whether it owns the portal's name on the bus.
  bool isServing() const { return serving_; }
  QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

  // Stands for the user changing a setting: the portal stores the value and
  // emits SettingChanged. False when the call failed.
  bool change(const QDBusConnection& bus, const QString& nameSpace, const QString& key, const QVariant& value);

 private:
  QProcess process_;
  bool serving_ = false;
};

}  // namespace toolkit::ui
