#pragma once

#include <QObject>
#include <QStringList>

namespace toolkit::ui {

// The user's interface languages as the system gives them (QLocale's
// uiLanguages), read again whenever the application hears that the
// system's locale changed.
class SystemLanguages : public QObject {
  Q_OBJECT

 public:
  explicit SystemLanguages(QObject* parent = nullptr);

  const QStringList& languages() const { return languages_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void changed(const QStringList& languages);

 private:
  QStringList languages_;
};

}  // namespace toolkit::ui
