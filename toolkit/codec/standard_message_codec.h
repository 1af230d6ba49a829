#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// Raised for bytes that are not one well-formed encoded value.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The toolkit's standard binary message layout: one type byte per value,
// little-endian numbers, compact sizes, and wide elements aligned to their
// size from the start of the message.
class StandardMessageCodec {
 public:
  static std::vector<uint8_t> Encode(const EncodableValue& value);
  // The one value the bytes hold; trailing bytes, truncation, unknown types or
  // nesting deeper than kMaxDepth raise CodecError.
  static EncodableValue Decode(std::span<const uint8_t> message);

  static constexpr int kMaxDepth = 256;
};

}  // namespace toolkit
