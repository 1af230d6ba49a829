#pragma once

namespace morvane {

// The version of the terms and privacy policy a user must have accepted.
inline constexpr const char* kCurrentConsentVersion = "2026-06";

}  // namespace morvane
