/*
 * Answers questions about adapters, interfaces and routes from the system's IP helper functions,
 * each time afresh, with one shared object for the whole program. Native structures are copied
 * into the program's own types before their memory is freed. A route also keeps its native bytes,
 * so that a row read by ForwardTable can be handed to DeleteRoute as the system gave it.
 */
#include "host/platform/network.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include <cstring>

#include "host/platform/windows/interface_notification.h"
#include "host/platform/windows/winsock.h"

namespace morvane::host::platform {

namespace {

constexpr ULONG kFirstBufferSize = 15000;

std::optional<std::vector<unsigned char>> ReadAdapterAddresses() {
  ULONG size = kFirstBufferSize;
  std::vector<unsigned char> buffer(size);
  // The size goes in as the buffer's length and comes back as the length needed when that was too
  // small.
  ULONG result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                                      reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  // Tried again once with the size asked for. If the adapters grow again in between, the second
  // call fails too and the result is none.
  if (result == ERROR_BUFFER_OVERFLOW) {
    buffer.assign(size, 0);
    result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result != ERROR_SUCCESS) return std::nullopt;
  // The records hold pointers into this same buffer. Moving the vector keeps its storage and so
  // those pointers; a copy's records would still point into the old one.
  return buffer;
}

// IfIndex is zero for an adapter without IPv4, which then goes by its IPv6 index.
std::uint32_t IndexOf(const IP_ADAPTER_ADDRESSES& adapter) {
  return adapter.IfIndex != 0 ? adapter.IfIndex : adapter.Ipv6IfIndex;
}

RouteRow RowOf(const MIB_IPFORWARD_ROW2& native) {
  RouteRow row;
  const SOCKADDR_INET& prefix = native.DestinationPrefix.Prefix;
  if (prefix.si_family == AF_INET6) {
    row.family = AddressFamily::Ipv6;
    std::memcpy(row.destination.data(), &prefix.Ipv6.sin6_addr, 16);
  } else {
    // An IPv4 prefix fills the first four bytes; the rest, and the family, stay as RouteRow sets
    // them.
    std::memcpy(row.destination.data(), &prefix.Ipv4.sin_addr, 4);
  }
  row.prefixLength = native.DestinationPrefix.PrefixLength;
  row.metric = native.Metric;
  row.interfaceIndex = native.InterfaceIndex;
  row.interfaceLuid = native.InterfaceLuid.Value;
  // The whole structure is kept byte for byte, as the fields above are not all that it holds.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&native);
  row.native.assign(bytes, bytes + sizeof native);
  return row;
}

class WindowsNetwork final : public Network {
 public:
  std::vector<Adapter> Adapters() override {
    std::vector<Adapter> adapters;
    const std::optional<std::vector<unsigned char>> buffer = ReadAdapterAddresses();
    // An unreadable table looks the same to the caller as a system without adapters.
    if (!buffer) return adapters;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer->data()); adapter != nullptr;
         adapter = adapter->Next) {
      const wchar_t* name = adapter->FriendlyName != nullptr ? adapter->FriendlyName : L"";
      adapters.push_back({.index = IndexOf(*adapter),
                          .luid = adapter->Luid.Value,
                          .type = adapter->IfType,
                          .friendlyName = std::u16string(reinterpret_cast<const char16_t*>(name)),
                          .operUp = adapter->OperStatus == IfOperStatusUp});
    }
    return adapters;
  }

  std::optional<std::uint32_t> BestInterface(std::string_view ipv4Address) override {
    if (!WinsockReady()) return std::nullopt;
    in_addr address{};
    // Takes a dotted address only; a host name does not parse and gives none. The result is in
    // network byte order, which GetBestInterface expects.
    if (inet_pton(AF_INET, std::string(ipv4Address).c_str(), &address) != 1) return std::nullopt;
    DWORD index = 0;
    if (GetBestInterface(address.s_addr, &index) != NO_ERROR) return std::nullopt;
    return index;
  }

  std::optional<InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override {
    MIB_IF_ROW2 row{};
    // The LUID alone picks the interface; the index stays zero.
    row.InterfaceLuid.Value = luid;
    if (GetIfEntry2(&row) != NO_ERROR) return std::nullopt;
    return InterfaceRow{row.InOctets, row.OutOctets, row.OperStatus == IfOperStatusUp};
  }

  std::optional<std::vector<RouteRow>> ForwardTable() override {
    MIB_IPFORWARD_TABLE2* table = nullptr;
    if (GetIpForwardTable2(AF_UNSPEC, &table) != NO_ERROR) return std::nullopt;
    std::vector<RouteRow> rows;
    rows.reserve(table->NumEntries);
    for (ULONG i = 0; i < table->NumEntries; ++i) rows.push_back(RowOf(table->Table[i]));
    // The system allocated the table, so its rows are copied first and it is freed here.
    FreeMibTable(table);
    return rows;
  }

  bool DeleteRoute(const RouteRow& row) override {
    MIB_IPFORWARD_ROW2 native{};
    // A row without native bytes, such as one filled in by hand, is refused; the copy below reads
    // exactly this many.
    if (row.native.size() != sizeof native) return false;
    std::memcpy(&native, row.native.data(), sizeof native);
    return DeleteIpForwardEntry2(&native) == NO_ERROR;
  }

  std::unique_ptr<InterfaceNotification> NotifyInterfaceChange(InterfaceChangeCallback callback,
                                                                void* context) override {
    return StartInterfaceNotifications(callback, context);
  }
};

}  // namespace

Network& SystemNetwork() {
  // Made on the first call, safely even from several threads at once, and kept until the program
  // ends, so callers may hold the reference.
  static WindowsNetwork network;
  return network;
}

}  // namespace morvane::host::platform
