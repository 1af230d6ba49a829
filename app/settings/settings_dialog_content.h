#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace morvane {

// A dialog's inside as the settings screen's dialogs share it: the title,
// the body text, an optional extra widget (a field) and, at the end edge,
// the buttons in the order added.
class SettingsDialogContent final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 340;

  SettingsDialogContent(const QString& title, const QString& body, QWidget* parent = nullptr);

  // Takes ownership.
  void addExtra(QWidget* widget);
  void addButton(QWidget* button);

 private:
  QVBoxLayout* column_;
  QHBoxLayout* buttons_;
};

}  // namespace morvane
