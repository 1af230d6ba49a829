#pragma once

#include <QWidget>
#include <chrono>
#include <memory>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/overlay/deadline_timer.h"
#include "toolkit/ui/overlay/snack_bar.h"
#include "toolkit/ui/overlay/snack_bar_queue.h"

namespace toolkit::ui {

class ParentSizeFollower;

// Where the snack bars of one root view show: a panel near its bottom edge,
// above the pages, that fades in, stays for the snack bar's duration and
// fades out before the next one comes.
class SnackBarHost final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kFadeDuration{250};
  static constexpr int kMargin = 16;
  static constexpr int kMaxWidth = 600;

  // Becomes a child of root; `timer` keeps the hide times.
  SnackBarHost(QWidget* root, std::unique_ptr<DeadlineTimer> timer);

  // The host of `anchor`'s root view, made on first use.
  static SnackBarHost& of(QWidget* anchor);

  void enqueue(SnackBar bar);
  const SnackBarQueue& queue() const { return queue_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onQueueChanged();
  void onFadeFinished();
  QRect placement(const QSize& rootSize) const;

  std::unique_ptr<DeadlineTimer> timer_;
  SnackBarQueue queue_;
  AnimationController fade_;
  ParentSizeFollower* follower_;
};

// Queues `bar` on the root view of `anchor`.
void showSnackBar(QWidget* anchor, SnackBar bar);

}  // namespace toolkit::ui
