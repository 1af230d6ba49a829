#pragma once

#include <QCoroTask>
#include <QObject>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/update/update_info.h"
#include "toolkit/ui/overlay/modal.h"

class QLabel;

namespace toolkit::ui {
class FilledButton;
class LinearProgress;
class TextButton;
}  // namespace toolkit::ui

namespace morvane {

// The download's progress, 0..1, as the progress dialog follows it.
class UpdateProgress final : public QObject {
  Q_OBJECT

 public:
  double value() const { return value_; }
  void set(double value);

 signals:
  void changed(double value);

 private:
  double value_ = 0;
};

// The offer of a newer version: "Later" or "Update now".
class UpdateAvailableDialog final : public QWidget {
  Q_OBJECT

 public:
  UpdateAvailableDialog(const UpdateInfo& info, toolkit::ui::ModalCloser<bool> closer, QWidget* parent = nullptr);

  // True for "Update now", false for "Later", none when dismissed.
  static QCoro::Task<std::optional<bool>> ask(QWidget* anchor, UpdateInfo info);

  QSize sizeHint() const override;

  QLabel* versionLine() const { return versionLine_; }
  QLabel* notes() const { return notes_; }
  QLabel* closingRemark() const { return closingRemark_; }
  toolkit::ui::TextButton* laterButton() const { return later_; }
  toolkit::ui::FilledButton* updateNowButton() const { return updateNow_; }

 private:
  QLabel* versionLine_;
  QLabel* notes_ = nullptr;
  QLabel* closingRemark_;
  toolkit::ui::TextButton* later_;
  toolkit::ui::FilledButton* updateNow_;
};

// "Downloading update…" with the bar and the percentage; no buttons.
class UpdateProgressDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateProgressDialog(std::shared_ptr<UpdateProgress> progress, QWidget* parent = nullptr);

  // Shows it, not dismissible, and hands back the way to close it.
  static toolkit::ui::ModalCloser<bool> open(QWidget* anchor, std::shared_ptr<UpdateProgress> progress);

  QSize sizeHint() const override;

  toolkit::ui::LinearProgress* bar() const { return bar_; }
  QLabel* percentage() const { return percentage_; }

 private:
  void follow(double value);

  std::shared_ptr<UpdateProgress> progress_;
  toolkit::ui::LinearProgress* bar_;
  QLabel* percentage_;
};

}  // namespace morvane
