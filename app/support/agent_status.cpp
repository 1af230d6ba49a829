/*
 * Builds an AgentStatus from a JSON body: agents count as offline when no `online` value is found,
 * and a `queueDepth` that is present must be a number.
 */
#include "app/support/agent_status.h"

#include "app/auth/json_fields.h"
#include "app/support/chat_json.h"

namespace morvane {

AgentStatus AgentStatus::fromJson(const nlohmann::ordered_json& body) {
  const nlohmann::ordered_json& json = chatObject(body);
  AgentStatus status;
  status.online = optionalBool(json, "online").value_or(false);
  // Checked only: the screen shows no queue depth.
  if (const auto* depth = chatMember(json, "queueDepth"); depth && !depth->is_number()) {
    throw ModelFormatError("queueDepth is not a number");
  }
  return status;
}

}  // namespace morvane
