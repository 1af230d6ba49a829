/*
 * Checks the helpers behind link message parsing with fixed inputs and no kernel involved: the
 * interface type, the packing of the LUID, and the decoding of names.
 */
#include "host/platform/linux/link_message.h"

#include <net/if_arp.h>

#include <gtest/gtest.h>

namespace morvane::host::platform {
namespace {

// Neither the driver nor the link type decides alone: "tun" with Ethernet frames is Ethernet, and
// a link without a header from another driver is Other.
TEST(InterfaceTypeOfTest, ATunDeviceIsTheVirtualAdapterType) {
  struct Case {
    unsigned short linkType;
    const char* driverKind;
    std::uint32_t type;
  };
  const Case cases[] = {
      {ARPHRD_NONE, "tun", kInterfaceTypeVirtual},
      // A TAP device carries Ethernet frames.
      {ARPHRD_ETHER, "tun", kInterfaceTypeEthernet},
      {ARPHRD_NONE, "wireguard", kInterfaceTypeOther},
      {ARPHRD_ETHER, "veth", kInterfaceTypeEthernet},
      {ARPHRD_ETHER, "", kInterfaceTypeEthernet},
      {ARPHRD_LOOPBACK, "", kInterfaceTypeLoopback},
      {ARPHRD_IPGRE, "gre", kInterfaceTypeOther},
  };
  for (const Case& c : cases) EXPECT_EQ(InterfaceTypeOf(c.linkType, c.driverKind), c.type) << c.linkType << " " << c.driverKind;
}

TEST(LuidTest, HoldsTheTypeAboveTheIndex) {
  EXPECT_EQ(LuidOf(kInterfaceTypeVirtual, 12), (std::uint64_t{53} << 48) | 12);
  EXPECT_EQ(IndexOfLuid(LuidOf(kInterfaceTypeVirtual, 12)), 12u);
  // The largest positive interface index comes back whole, so the type above it does not spill
  // into the index.
  EXPECT_EQ(IndexOfLuid(LuidOf(kInterfaceTypeEthernet, 0x7FFFFFFF)), 0x7FFFFFFFu);
  // The same index under two types gives two identifiers, which is how a reused index is told
  // apart.
  EXPECT_NE(LuidOf(kInterfaceTypeVirtual, 12), LuidOf(kInterfaceTypeEthernet, 12));
  EXPECT_NE(LuidOf(kInterfaceTypeOther, 1), 0u);
}

TEST(InterfaceNameToUtf16Test, DecodesUtf8AndReplacesWhatIsNot) {
  struct Case {
    std::string_view name;
    std::u16string text;
  };
  // Each rejected byte yields its own U+FFFD. ED A0 80 decodes to the surrogate 0xD800 and is
  // refused, then A0 and 80 fail as stray continuation bytes, which makes three.
  const Case cases[] = {
      {"eth0", u"eth0"},
      {"Z\xc3\xbcrich", u"Z\u00fcrich"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xf0\x9f\x9b\xa1", u"\U0001F6E1"},
      {"a\xff" "b", u"a\ufffd" "b"},
      // Overlong, cut short, a surrogate, beyond U+10FFFF.
      {"\xc0\xaf", u"\ufffd\ufffd"},
      {"\xe2\x82", u"\ufffd\ufffd"},
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(InterfaceNameToUtf16(c.name), c.text);
}

}  // namespace
}  // namespace morvane::host::platform
