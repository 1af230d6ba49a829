#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "app/support/agent_status.h"
#include "app/support/chat_thread.h"

namespace morvane {

class ApiClient;

// The support chat's three backend calls, through the main client (signed,
// with the bearer token). They throw what the client threw, or
// ModelFormatError for an answer of the wrong shape; nothing is mapped.
class SupportChatApi {
 public:
  explicit SupportChatApi(std::shared_ptr<ApiClient> client);
  virtual ~SupportChatApi() = default;

  // GET /chat/agent-status
  virtual QCoro::Task<AgentStatus> fetchAgentStatus();
  // GET /chat/thread
  virtual QCoro::Task<ChatThread> fetchChatThread();
  // POST /chat/message {"body": text, "channel": "app"}; the answer is not read.
  virtual QCoro::Task<> sendChatMessage(QString text);

 private:
  std::shared_ptr<ApiClient> client_;
};

}  // namespace morvane
