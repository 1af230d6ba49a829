#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace morvane {

inline constexpr std::size_t kAdBlockDomainSuffixCount = 195;

// Domain suffixes of advertising networks, ad exchanges, analytics and
// attribution services, session recorders and in-browser miners, blocked in
// the tunnel when ad blocking is on. Only the services' own ad and tracking
// domains are listed: none of them also serves sites people visit, so
// blocking one never breaks a page. The order is fixed, so the tunnel
// configuration built from it is the same text every time.
extern const std::array<std::string_view, kAdBlockDomainSuffixCount> adBlockDomainSuffixes;

}  // namespace morvane
