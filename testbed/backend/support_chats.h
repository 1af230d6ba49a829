#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace morvane::testbed {

// The support desk: whether agents are available, and each account's
// conversation (its messages oldest first, its status and place in the
// queue). A conversation starts with the bot, empty. Safe to use from the
// server's threads.
class SupportChats {
 public:
  // {"online": bool, "queueDepth": N}
  nlohmann::ordered_json agentStatus() const;
  // {"conversation": {"id", "status"}, "messages": [...], "queuePosition": N}
  nlohmann::ordered_json thread(const std::string& accountId) const;

  // Adds a message to the account's conversation and returns it.
  nlohmann::ordered_json addMessage(const std::string& accountId, const std::string& senderType,
                                    const std::string& body);
  void setAgents(bool online, int queueDepth);
  void setQueue(const std::string& accountId, const std::string& status, int position);

 private:
  struct Message {
    std::string id;
    std::string senderType;
    std::string body;
    std::string createdAt;
  };
  struct Conversation {
    std::string status = "bot";
    int queuePosition = 0;
    std::vector<Message> messages;
  };

  mutable std::mutex mutex_;
  bool online_ = false;
  int queueDepth_ = 0;
  std::map<std::string, Conversation> conversations_;
  long made_ = 0;
};

}  // namespace morvane::testbed
