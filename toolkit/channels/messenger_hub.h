#pragma once

#include <memory>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/task_runner.h"

namespace toolkit {

// The in-process messenger between the host and the app. Each side delivers
// on its own task runner; the runners must outlive every message in flight,
// which Stop() followed by stopping the runners guarantees: Stop() waits for
// a message that is being handed to a runner at that moment.
class MessengerHub {
 public:
  MessengerHub(TaskRunner& hostRunner, TaskRunner& appRunner);
  ~MessengerHub();
  MessengerHub(const MessengerHub&) = delete;
  MessengerHub& operator=(const MessengerHub&) = delete;

  BinaryMessenger& HostSide();
  BinaryMessenger& AppSide();

  // Stops taking messages: later sends and replies are dropped on both sides.
  void Stop();

 private:
  struct State;
  class Side;
  std::shared_ptr<State> state_;
  std::unique_ptr<Side> host_;
  std::unique_ptr<Side> app_;
};

}  // namespace toolkit
