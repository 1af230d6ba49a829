/*
 * Turns rtnetlink link messages into interface events. Apply parses the message, classifies it
 * against the set of known interface indexes, and then brings that set up to date, so each result
 * depends on the messages applied before it and on the last Reset.
 */
#include "host/platform/linux/interface_events.h"

#include <linux/rtnetlink.h>

#include "host/platform/linux/link_message.h"

namespace morvane::host::platform {

std::optional<InterfaceChangeKind> ClassifyInterfaceEvent(std::uint16_t messageType, bool interfaceKnown) {
  switch (messageType) {
    case RTM_NEWLINK:
      return interfaceKnown ? InterfaceChangeKind::ParameterChange : InterfaceChangeKind::Added;
    case RTM_DELLINK:
      return InterfaceChangeKind::Deleted;
    default:
      return std::nullopt;
  }
}

InterfaceTracker::InterfaceTracker(const std::vector<Adapter>& present) { Reset(present); }

void InterfaceTracker::Reset(const std::vector<Adapter>& present) {
  known_.clear();
  for (const Adapter& adapter : present) known_.insert(adapter.index);
}

std::optional<InterfaceEvent> InterfaceTracker::Apply(const nlmsghdr& message) {
  std::optional<LinkMessage> link = ParseLinkMessage(message);
  if (!link) return std::nullopt;
  const std::uint32_t index = link->adapter.index;
  // Classified before known_ changes below: with the index inserted first, a new interface would
  // come out as ParameterChange and never as Added. A message that fails to parse leaves the set
  // as it was.
  const std::optional<InterfaceChangeKind> kind = ClassifyInterfaceEvent(message.nlmsg_type, known_.contains(index));
  if (!kind) return std::nullopt;
  if (*kind == InterfaceChangeKind::Deleted) {
    known_.erase(index);
  } else {
    known_.insert(index);
  }
  return InterfaceEvent{std::move(link->adapter), *kind};
}

}  // namespace morvane::host::platform
