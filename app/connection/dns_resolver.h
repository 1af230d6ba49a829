#pragma once

#include <string_view>

namespace morvane {

// The DNS-over-HTTPS resolver the tunnel core asks through the proxy. The
// host keeps only its host part, so it is given by address: resolving it
// would itself need DNS.
inline constexpr std::string_view kDnsOverHttpsResolverUrl = "https://1.1.1.1/dns-query";

}  // namespace morvane
