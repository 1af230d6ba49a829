#pragma once

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"

namespace morvane {

// The chat's round send button in the chat gradient: a white send arrow
// that asks for a send when pressed, or, while a send runs, a small white
// spinner that takes no presses.
class ChatSendButton final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr int kSize = 44;

  explicit ChatSendButton(QWidget* parent = nullptr);

  void setSending(bool sending);
  bool isSending() const { return sending_; }

  QSize sizeHint() const override { return {kSize, kSize}; }

 signals:
  void sendRequested();

 protected:
  bool hitButton(const QPoint& position) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool sending_ = false;
  toolkit::ui::AnimationController spinner_;
};

}  // namespace morvane
