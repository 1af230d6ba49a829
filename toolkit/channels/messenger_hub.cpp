#include "toolkit/channels/messenger_hub.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace toolkit {

struct MessengerHub::State {
  struct Endpoint {
    TaskRunner* runner;
    std::map<std::string, BinaryMessageHandler> handlers;
  };

  // Set under postMutex; read without it by the tasks already posted.
  std::atomic<bool> stopped{false};
  // Held while a task is handed to a runner and while the hub stops, so
  // that once Stop() has returned nobody touches a runner any more and the
  // runners may go.
  std::mutex postMutex;
  std::mutex mutex;
  Endpoint host;
  Endpoint app;

  void Post(TaskRunner& runner, std::function<void()> task) {
    std::lock_guard lock(postMutex);
    if (!stopped) runner.PostTask(std::move(task));
  }

  BinaryMessageHandler Lookup(Endpoint& endpoint, const std::string& channel) {
    std::lock_guard lock(mutex);
    const auto found = endpoint.handlers.find(channel);
    return found == endpoint.handlers.end() ? BinaryMessageHandler{} : found->second;
  }
};

class MessengerHub::Side final : public BinaryMessenger {
 public:
  Side(std::shared_ptr<State> state, State::Endpoint State::*self, State::Endpoint State::*peer)
      : state_(std::move(state)), self_(self), peer_(peer) {}

  void Send(const std::string& channel, std::vector<uint8_t> message, BinaryReply reply) override {
    if (state_->stopped) return;
    auto state = state_;
    TaskRunner* senderRunner = ((*state).*self_).runner;
    State::Endpoint* receiver = &((*state).*peer_);
    state->Post(*receiver->runner, [state, receiver, senderRunner, channel, message = std::move(message),
                                    reply = std::move(reply)]() mutable {
      if (state->stopped) return;
      BinaryReply answer = ReplyOn(state, senderRunner, std::move(reply));
      BinaryMessageHandler handler = state->Lookup(*receiver, channel);
      if (handler) {
        handler(std::move(message), std::move(answer));
      } else {
        answer({});
      }
    });
  }

  void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
    std::lock_guard lock(state_->mutex);
    auto& handlers = ((*state_).*self_).handlers;
    if (handler) {
      handlers[channel] = std::move(handler);
    } else {
      handlers.erase(channel);
    }
  }

 private:
  // Wraps the sender's callback so it runs on the sender's thread, once.
  static BinaryReply ReplyOn(const std::shared_ptr<State>& state, TaskRunner* runner,
                             BinaryReply reply) {
    if (!reply) return [](std::vector<uint8_t>) {};
    auto once = std::make_shared<std::atomic<bool>>(false);
    return [state, runner, once, reply = std::move(reply)](std::vector<uint8_t> bytes) {
      if (once->exchange(true) || state->stopped) return;
      state->Post(*runner, [state, reply, bytes = std::move(bytes)]() mutable {
        if (!state->stopped) reply(std::move(bytes));
      });
    };
  }

  std::shared_ptr<State> state_;
  State::Endpoint State::*self_;
  State::Endpoint State::*peer_;
};

MessengerHub::MessengerHub(TaskRunner& hostRunner, TaskRunner& appRunner)
    : state_(std::make_shared<State>()) {
  state_->host.runner = &hostRunner;
  state_->app.runner = &appRunner;
  host_ = std::make_unique<Side>(state_, &State::host, &State::app);
  app_ = std::make_unique<Side>(state_, &State::app, &State::host);
}

MessengerHub::~MessengerHub() { Stop(); }

BinaryMessenger& MessengerHub::HostSide() { return *host_; }
BinaryMessenger& MessengerHub::AppSide() { return *app_; }

void MessengerHub::Stop() {
  {
    std::lock_guard lock(state_->postMutex);
    state_->stopped = true;
  }
  // Handlers may hold plug-in state; release them with the hub, not with the
  // last task that happens to reference it.
  std::lock_guard lock(state_->mutex);
  state_->host.handlers.clear();
  state_->app.handlers.clear();
}

}  // namespace toolkit
