/*
 * Dumps the kernel's links over rtnetlink and turns the answers into adapters, in the order they
 * came; a failed dump gives none, which is not the same as an empty list.
 */
#include "host/platform/linux/adapter_list.h"

#include <linux/rtnetlink.h>

#include "host/platform/linux/link_message.h"
#include "host/platform/linux/rtnetlink_socket.h"

namespace morvane::host::platform {

std::optional<std::vector<Adapter>> ReadAdapterList() {
  const ifinfomsg header{};
  const std::optional<std::vector<NetlinkMessage>> answers = Dump(RTM_GETLINK, &header, sizeof header);
  if (!answers) return std::nullopt;
  std::vector<Adapter> adapters;
  for (const NetlinkMessage& answer : *answers) {
    // An answer that does not parse as a link is left out and does not fail the whole list.
    if (std::optional<LinkMessage> link = ParseLinkMessage(HeaderOf(answer))) adapters.push_back(std::move(link->adapter));
  }
  return adapters;
}

}  // namespace morvane::host::platform
