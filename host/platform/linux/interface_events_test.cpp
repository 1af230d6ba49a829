/*
 * Checks the classification by message type, then the tracker's memory across a sequence of
 * messages. The tracker tests build real netlink messages with libmnl and pass them through
 * KindOf, so parsing is exercised together with the bookkeeping.
 */
#include "host/platform/linux/interface_events.h"

#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>

#include <gtest/gtest.h>

#include <vector>

namespace morvane::host::platform {
namespace {

using Kind = InterfaceChangeKind;

TEST(ClassifyInterfaceEventTest, OnlyLinkMessagesAreInterfaceChanges) {
  struct Case {
    std::uint16_t type;
    bool known;
    std::optional<Kind> kind;
  };
  // A deletion counts as Deleted whether or not the interface was known; only RTM_NEWLINK depends
  // on that flag.
  const Case cases[] = {
      {RTM_NEWLINK, false, Kind::Added},      {RTM_NEWLINK, true, Kind::ParameterChange},
      {RTM_DELLINK, true, Kind::Deleted},     {RTM_DELLINK, false, Kind::Deleted},
      {RTM_NEWADDR, true, std::nullopt},      {RTM_DELADDR, true, std::nullopt},
      {RTM_NEWROUTE, true, std::nullopt},     {RTM_DELROUTE, true, std::nullopt},
      {RTM_NEWNEIGH, true, std::nullopt},     {NLMSG_DONE, true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyInterfaceEvent(c.type, c.known), c.kind) << c.type << " " << c.known;
}

// A link message as the kernel sends it, with the interface's name.
std::vector<char> LinkMessageFor(std::uint16_t type, int index, const char* name) {
  // The libmnl put calls advance nlmsg_len but do not check the buffer's size, so it has to hold
  // the headers and the name with room to spare.
  std::vector<char> buffer(512);
  nlmsghdr* message = mnl_nlmsg_put_header(buffer.data());
  message->nlmsg_type = type;
  auto* header = static_cast<ifinfomsg*>(mnl_nlmsg_put_extra_header(message, sizeof(ifinfomsg)));
  header->ifi_index = index;
  mnl_attr_put_strz(message, IFLA_IFNAME, name);
  return buffer;
}

// Feeds one message to the tracker and gives the kind it reports, none when it reports no event.
// The index is checked on the way, so every step of a sequence also proves that the row belongs to
// the right interface.
std::optional<Kind> KindOf(InterfaceTracker& tracker, std::uint16_t type, int index, const char* name) {
  const std::vector<char> message = LinkMessageFor(type, index, name);
  const std::optional<InterfaceEvent> event = tracker.Apply(*reinterpret_cast<const nlmsghdr*>(message.data()));
  if (!event) return std::nullopt;
  EXPECT_EQ(event->row.index, static_cast<std::uint32_t>(index));
  return event->kind;
}

// Index 1 starts out known, so its first message is already a change. Index 7 goes through Added,
// ParameterChange and Deleted, and is Added again because the deletion made the tracker forget it.
TEST(InterfaceTrackerTest, AnInterfaceIsAddedOnceUntilItIsDeleted) {
  Adapter present;
  present.index = 1;
  InterfaceTracker tracker({present});
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 1, "lo"), Kind::ParameterChange);
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 7, "eth7"), Kind::Added);
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 7, "eth7"), Kind::ParameterChange);
  EXPECT_EQ(KindOf(tracker, RTM_DELLINK, 7, "eth7"), Kind::Deleted);
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 7, "eth7"), Kind::Added);

  // Reset replaces the set instead of adding to it: 7 is now known without a message, while 1 is
  // forgotten and counts as new.
  Adapter seven;
  seven.index = 7;
  tracker.Reset({seven});
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 7, "eth7"), Kind::ParameterChange);
  EXPECT_EQ(KindOf(tracker, RTM_NEWLINK, 1, "lo"), Kind::Added);
  EXPECT_EQ(KindOf(tracker, RTM_NEWADDR, 1, "lo"), std::nullopt);
}

}  // namespace
}  // namespace morvane::host::platform
