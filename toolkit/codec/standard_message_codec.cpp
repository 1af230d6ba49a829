/*
 * Writes a value as a type byte followed by its payload, and reads it back by switching on that
 * byte. WriteValue and ReadValue recurse through lists and maps and pass one writer or reader
 * along, because padding depends on the position reached in the message. The two must mirror each
 * other step by step: type, size, padding, then elements. Encode and Decode wrap them for a
 * message that holds a single value.
 */
#include "toolkit/codec/standard_message_codec.h"

#include "toolkit/codec/byte_stream.h"

namespace toolkit {
namespace {

// These numbers are the wire format, so changing one makes existing messages unreadable. The fixed
// uint8_t base lets ReadValue cast any byte to this enum; one without an enumerator, such as 5,
// falls out of the switch to the final throw.
enum class TypeByte : uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 6,
  kString = 7,
  kUInt8List = 8,
  kInt32List = 9,
  kInt64List = 10,
  kFloat64List = 11,
  kList = 12,
  kMap = 13,
  kFloat32List = 14,
};

using detail::ByteReader;
using detail::ByteWriter;
using detail::ReadValue;
using detail::WriteValue;

template <typename T>
void WriteTypedList(ByteWriter& writer, TypeByte type, const std::vector<T>& values) {
  writer.Byte(static_cast<uint8_t>(type));
  writer.Size(values.size());
  // Padding follows the size and is written even when the list is empty: an empty int64 list on
  // its own is 0x0A 0x00 and six zeros. Single bytes need none.
  if constexpr (sizeof(T) > 1) writer.Align(sizeof(T));
  for (const T value : values) writer.Scalar(value);
}

}  // namespace

namespace detail {

void WriteValue(ByteWriter& writer, const EncodableValue& value) {
  std::visit(
      [&writer](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          writer.Byte(static_cast<uint8_t>(TypeByte::kNull));
        } else if constexpr (std::is_same_v<T, bool>) {
          writer.Byte(static_cast<uint8_t>(item ? TypeByte::kTrue : TypeByte::kFalse));
        } else if constexpr (std::is_same_v<T, int32_t>) {
          writer.Byte(static_cast<uint8_t>(TypeByte::kInt32));
          writer.Scalar(item);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          // Unlike a double or an int64 list, a single int64 gets no padding and takes 9 bytes
          // wherever it starts. ReadValue relies on this.
          writer.Byte(static_cast<uint8_t>(TypeByte::kInt64));
          writer.Scalar(item);
        } else if constexpr (std::is_same_v<T, double>) {
          writer.Byte(static_cast<uint8_t>(TypeByte::kFloat64));
          // Moves to a multiple of 8, so a double on its own takes 16 bytes: 0x06, seven zeros and
          // the eight bytes of the number.
          writer.Align(8);
          writer.Scalar(item);
        } else if constexpr (std::is_same_v<T, std::string>) {
          writer.Byte(static_cast<uint8_t>(TypeByte::kString));
          writer.Size(item.size());
          writer.Bytes(item.data(), item.size());
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
          WriteTypedList(writer, TypeByte::kUInt8List, item);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
          WriteTypedList(writer, TypeByte::kInt32List, item);
        } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
          WriteTypedList(writer, TypeByte::kInt64List, item);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          WriteTypedList(writer, TypeByte::kFloat64List, item);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
          WriteTypedList(writer, TypeByte::kFloat32List, item);
        } else if constexpr (std::is_same_v<T, EncodableList>) {
          writer.Byte(static_cast<uint8_t>(TypeByte::kList));
          writer.Size(item.size());
          for (const auto& element : item) WriteValue(writer, element);
        } else {
          // Makes a new variant alternative without its own branch fail to compile instead of
          // being written as a map.
          static_assert(std::is_same_v<T, EncodableMap>);
          writer.Byte(static_cast<uint8_t>(TypeByte::kMap));
          writer.Size(item.size());
          for (const auto& [key, element] : item) {
            WriteValue(writer, key);
            WriteValue(writer, element);
          }
        }
      },
      value.Variant());
}

}  // namespace detail

namespace {

template <typename T>
std::vector<T> ReadTypedList(ByteReader& reader) {
  // The count is not checked here: Elements has to refuse one that runs past the end of the
  // message.
  const size_t count = reader.Size();
  if constexpr (sizeof(T) > 1) reader.Align(sizeof(T));
  return reader.Elements<T>(count);
}

}  // namespace

namespace detail {

EncodableValue ReadValue(ByteReader& reader, int depth) {
  // The outermost value has depth 0 and each container adds one, so 256 nested lists around a null
  // pass, with the null at depth 256, and one more list throws. This bounds the recursion and with
  // it the stack.
  if (depth > StandardMessageCodec::kMaxDepth) throw CodecError("values nested too deeply");
  switch (static_cast<TypeByte>(reader.Byte())) {
    case TypeByte::kNull:
      return EncodableValue();
    case TypeByte::kTrue:
      return EncodableValue(true);
    case TypeByte::kFalse:
      return EncodableValue(false);
    case TypeByte::kInt32:
      return EncodableValue(reader.Scalar<int32_t>());
    case TypeByte::kInt64:
      return EncodableValue(reader.Scalar<int64_t>());
    case TypeByte::kFloat64:
      reader.Align(8);
      return EncodableValue(reader.Scalar<double>());
    case TypeByte::kString:
      return EncodableValue(reader.Text(reader.Size()));
    case TypeByte::kUInt8List:
      return EncodableValue(ReadTypedList<uint8_t>(reader));
    case TypeByte::kInt32List:
      return EncodableValue(ReadTypedList<int32_t>(reader));
    case TypeByte::kInt64List:
      return EncodableValue(ReadTypedList<int64_t>(reader));
    case TypeByte::kFloat64List:
      return EncodableValue(ReadTypedList<double>(reader));
    case TypeByte::kFloat32List:
      return EncodableValue(ReadTypedList<float>(reader));
    case TypeByte::kList: {
      const size_t count = reader.Size();
      // Every element takes at least one byte: refuse impossible counts early.
      if (count > reader.Remaining()) throw CodecError("list longer than the message");
      // No reserve from the count: nested lists each claiming the rest of the
      // message would reserve many times its size before a byte is checked.
      EncodableList list;
      for (size_t i = 0; i < count; ++i) list.push_back(ReadValue(reader, depth + 1));
      return EncodableValue(std::move(list));
    }
    case TypeByte::kMap: {
      const size_t count = reader.Size();
      // An entry takes at least two bytes, one for the key and one for the value. Halving the
      // remainder can't overflow as doubling the count could; with one byte left, 1 / 2 is 0 and
      // even a single entry is refused.
      if (count > reader.Remaining() / 2) throw CodecError("map longer than the message");
      EncodableMap map;
      for (size_t i = 0; i < count; ++i) {
        // Separate statements fix the order, key first; as arguments of one call the two could be
        // read in either order. If a key comes twice, its last value stays.
        EncodableValue key = ReadValue(reader, depth + 1);
        EncodableValue element = ReadValue(reader, depth + 1);
        map.insert_or_assign(std::move(key), std::move(element));
      }
      return EncodableValue(std::move(map));
    }
  }
  throw CodecError("unknown value type");
}

}  // namespace detail

std::vector<uint8_t> StandardMessageCodec::Encode(const EncodableValue& value) {
  std::vector<uint8_t> out;
  ByteWriter writer(out);
  WriteValue(writer, value);
  return out;
}

EncodableValue StandardMessageCodec::Decode(std::span<const uint8_t> message) {
  ByteReader reader(message);
  EncodableValue value = ReadValue(reader, 0);
  if (!reader.AtEnd()) throw CodecError("trailing bytes after the value");
  return value;
}

}  // namespace toolkit
