/*
 * Writes and reads the primitives of the binary message layout: scalars, variable-length sizes,
 * padding and raw bytes. ByteWriter appends to a vector and ByteReader moves a position through a
 * span; neither owns its buffer, which must outlive it. The two classes mirror each other, so a
 * change to one side's size or alignment rule needs the same change on the other.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/codec/standard_message_codec.h"

namespace toolkit::detail {

// Appends little-endian values; alignment counts from the buffer's start.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Byte(uint8_t value) { out_.push_back(value); }

  template <typename T>
  void Scalar(T value) {
    static_assert(std::is_arithmetic_v<T>);
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    out_.insert(out_.end(), bytes, bytes + sizeof(T));
  }

  // Sizes below 254 take one byte; 254 and 255 are markers for a 16-bit or 32-bit size that
  // follows. For example, 253 is FD, 300 is FE 2C 01 and 70000 is FF 70 11 01 00.
  void Size(size_t size) {
    if (size < 254) {
      Byte(static_cast<uint8_t>(size));
    } else if (size <= 0xffff) {
      Byte(254);
      Scalar(static_cast<uint16_t>(size));
    } else {
      Byte(255);
      Scalar(static_cast<uint32_t>(size));
    }
  }

  void Align(size_t alignment) {
    while (out_.size() % alignment != 0) out_.push_back(0);
  }

  void Bytes(const void* data, size_t size) {
    const auto* begin = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), begin, begin + size);
  }

 private:
  std::vector<uint8_t>& out_;
};

// Bounds-checked reads; every shortfall raises CodecError.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Remaining() const { return data_.size() - position_; }
  bool AtEnd() const { return position_ == data_.size(); }

  uint8_t Byte() {
    Require(1);
    return data_[position_++];
  }

  template <typename T>
  T Scalar() {
    static_assert(std::is_arithmetic_v<T>);
    Require(sizeof(T));
    uint8_t bytes[sizeof(T)];
    // Copied through a byte array because the position in the message need not be aligned for T.
    std::memcpy(bytes, data_.data() + position_, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    position_ += sizeof(T);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  size_t Size() {
    const uint8_t first = Byte();
    if (first < 254) return first;
    if (first == 254) return Scalar<uint16_t>();
    return Scalar<uint32_t>();
  }

  void Align(size_t alignment) {
    // The outer modulo turns a full step into zero: with alignment 8, position 5 skips 3 bytes,
    // while position 8 gives 8 % 8 and skips none. The skipped bytes are not checked for zero.
    const size_t padding = (alignment - position_ % alignment) % alignment;
    Require(padding);
    position_ += padding;
  }

  // Copies `count` elements of T, refusing counts the message cannot hold
  // before anything is allocated.
  template <typename T>
  std::vector<T> Elements(size_t count) {
    // Dividing the remaining bytes avoids the overflow that count * sizeof(T) could have. With 10
    // bytes left, at most two int32_t elements pass.
    if (count > Remaining() / sizeof(T)) throw CodecError("typed list longer than the message");
    std::vector<T> values(count);
    for (auto& value : values) value = Scalar<T>();
    return values;
  }

  std::string Text(size_t size) {
    Require(size);
    std::string text(reinterpret_cast<const char*>(data_.data() + position_), size);
    position_ += size;
    return text;
  }

 private:
  void Require(size_t size) const {
    // position_ never passes the end, so Remaining() cannot wrap, and comparing against it avoids
    // the overflow of position_ + size.
    if (size > Remaining()) throw CodecError("message truncated");
  }

  std::span<const uint8_t> data_;
  size_t position_ = 0;
};

// One value in the standard layout, at the stream's position.
void WriteValue(ByteWriter& writer, const EncodableValue& value);
EncodableValue ReadValue(ByteReader& reader, int depth = 0);

}  // namespace toolkit::detail
