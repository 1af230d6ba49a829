/*
 * Builds the support chat's pictures by running the chat screen on answers held in memory. Each
 * shot captures a conversation, an online flag and sometimes a text to send, and its builder makes
 * a new CannedChatApi from them, so no picture shares state with another. States that pass quickly
 * in use, such as loading and sending, are held still by calls that wait far longer than a picture
 * takes.
 */
#include "app/gallery/support_shots.h"

#include <QCoroTimer>
#include <QPlainTextEdit>
#include <chrono>
#include <optional>

#include "app/gallery/app_looks.h"
#include "app/gallery/home_shots.h"
#include "app/support/chat_input_bar.h"
#include "app/support/chat_send_button.h"
#include "app/support/support_chat_api.h"
#include "app/support/support_chat_screen.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Answers from memory; a missing conversation, and every send, never ends.
class CannedChatApi final : public SupportChatApi {
 public:
  // The base class gets null because the overrides below answer from the two members alone.
  CannedChatApi(std::optional<ChatThread> thread, bool online)
      : SupportChatApi(nullptr), thread_(std::move(thread)), online_(online) {}

  QCoro::Task<AgentStatus> fetchAgentStatus() override { co_return AgentStatus{online_}; }
  QCoro::Task<ChatThread> fetchChatThread() override {
    // No conversation means "still loading": the wait keeps the caller suspended. An empty
    // ChatThread is a different case and is returned at once.
    if (!thread_) co_await QCoro::sleepFor(24h);
    // After the wait there is still no thread to return, so value_or supplies an empty one where
    // value() would throw.
    co_return thread_.value_or(ChatThread{});
  }
  QCoro::Task<> sendChatMessage(QString) override { co_await QCoro::sleepFor(24h); }

 private:
  std::optional<ChatThread> thread_;
  bool online_;
};

// The messages are the same whatever the status; only the status and the queue position differ
// between shots.
ChatThread conversation(QString status = QStringLiteral("bot"), int position = 0) {
  ChatThread thread;
  thread.messages = {
      {QStringLiteral("bot"), QStringLiteral("Hi! Tell us what's going on and an agent will join shortly.")},
      {QStringLiteral("user"), QStringLiteral("My connection drops every few minutes on hotel Wi-Fi.")},
      {QStringLiteral("system"), QStringLiteral("Sam joined the conversation")},
      {QStringLiteral("agent"),
       QStringLiteral("Sorry about that! Could you try switching on the kill switch and choosing a server nearby?")},
      {QStringLiteral("user"), QStringLiteral("Done, it's been stable since. Thanks!")},
  };
  thread.status = std::move(status);
  thread.queuePosition = position;
  return thread;
}

toolkit::ui::Shot chatShot(const QString& name, std::optional<ChatThread> thread, bool online,
                           const QString& sending = {}) {
  return {QStringLiteral("support-") + name, kPhoneShot,
          [thread, online, sending](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            auto* screen = new SupportChatScreen(std::make_shared<CannedChatApi>(thread, online), shotRouter());
            if (!sending.isEmpty()) {
              // The text goes in before the click, since the click is to send what the field
              // holds.
              screen->inputBar()->field()->setPlainText(sending);
              screen->inputBar()->sendButton()->click();
            }
            return screen;
          }};
}

}  // namespace

void registerSupportShots(toolkit::ui::ShotRegistry& registry) {
  // nullopt holds the loading state, while ChatThread{} on the next line is a conversation that
  // has arrived with no messages.
  registry.addShot(chatShot(QStringLiteral("loading"), std::nullopt, true));
  registry.addShot(chatShot(QStringLiteral("empty"), ChatThread{}, false));
  registry.addShot(chatShot(QStringLiteral("conversation"), conversation(), true));
  registry.addShot(chatShot(QStringLiteral("queued"), conversation(QStringLiteral("queued"), 3), true));
  registry.addShot(chatShot(QStringLiteral("offline"), conversation(), false));
  registry.addShot(chatShot(QStringLiteral("sending"), conversation(), true, QStringLiteral("Is there a way to\nsend you my logs?")));
}

}  // namespace morvane
