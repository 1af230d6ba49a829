#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Byte strings the codec tests build their expected encodings from.
namespace toolkit::codec_test {

using Bytes = std::vector<uint8_t>;

// 1.5 as a little-endian IEEE double.
inline const Bytes kOnePointFive = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace toolkit::codec_test
