#pragma once

#include <QString>
#include <cstddef>

#include "app/shell/state/value_equality.h"

namespace morvane {

// The session's two tokens, as the sign-in answer gives them.
struct TokenPair {
  QString accessToken;
  QString refreshToken;

  bool operator==(const TokenPair&) const = default;
  std::size_t hash() const { return hashFields(accessToken, refreshToken); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::TokenPair> : morvane::ValueHash {};
