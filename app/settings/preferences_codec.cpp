/*
 * Converts the preference map to JSON bytes and back, keeping each value's type in a tag beside
 * it. Encoding visits the variant to choose the tag; decoding accepts a value only if its JSON
 * kind fits the tag. Decoding is all or nothing: one bad entry rejects the whole document.
 */
#include "app/settings/preferences_codec.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTypeMember = "type";
constexpr const char* kValueMember = "value";
constexpr const char* kBoolTag = "bool";
constexpr const char* kIntTag = "int";
constexpr const char* kTextTag = "text";
constexpr const char* kTextListTag = "textList";

std::string utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The caller must have checked is_string(); get_ref throws on another kind.
QString fromUtf8(const Json& text) {
  return QString::fromStdString(text.get_ref<const std::string&>());
}

Json tagged(const char* tag, Json value) {
  Json entry = Json::object();
  entry[kTypeMember] = tag;
  entry[kValueMember] = std::move(value);
  return entry;
}

// The last branch takes whatever is not bool, qint64 or QString, which today is QStringList alone.
// A new variant alternative needs its own branch and tag.
Json encodeValue(const PreferenceValue& value) {
  return std::visit(
      [](const auto& held) -> Json {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, bool>) {
          return tagged(kBoolTag, held);
        } else if constexpr (std::is_same_v<Held, qint64>) {
          return tagged(kIntTag, static_cast<std::int64_t>(held));
        } else if constexpr (std::is_same_v<Held, QString>) {
          return tagged(kTextTag, utf8(held));
        } else {
          Json items = Json::array();
          for (const QString& item : held) items.push_back(utf8(item));
          return tagged(kTextListTag, std::move(items));
        }
      },
      value);
}

std::optional<PreferenceValue> decodeValue(const Json& entry) {
  // Exactly two members are allowed, so an entry with an extra one is refused even when its tag
  // and value are good.
  if (!entry.is_object() || entry.size() != 2) return std::nullopt;
  const auto tag = entry.find(kTypeMember);
  const auto value = entry.find(kValueMember);
  if (tag == entry.end() || value == entry.end() || !tag->is_string()) return std::nullopt;
  const auto& name = tag->get_ref<const std::string&>();

  if (name == kBoolTag && value->is_boolean()) return PreferenceValue(value->get<bool>());
  if (name == kIntTag && value->is_number_integer()) {
    // Integers above the qint64 range parse as unsigned. Without this check 9223372036854775808,
    // one past the maximum, would wrap to a negative number.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return PreferenceValue(static_cast<qint64>(value->get<std::int64_t>()));
  }
  if (name == kTextTag && value->is_string()) return PreferenceValue(fromUtf8(*value));
  if (name == kTextListTag && value->is_array()) {
    QStringList items;
    for (const Json& item : *value) {
      if (!item.is_string()) return std::nullopt;
      items.append(fromUtf8(item));
    }
    return PreferenceValue(std::move(items));
  }
  return std::nullopt;
}

}  // namespace

QByteArray encodePreferences(const PreferenceMap& values) {
  Json document = Json::object();
  // The map iterates in key order and ordered_json keeps insertion order, so equal maps give equal
  // bytes.
  for (const auto& [key, value] : values) document[key] = encodeValue(value);
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<PreferenceMap> decodePreferences(const QByteArray& bytes) {
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
  const Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  PreferenceMap values;
  for (const auto& [key, entry] : document.items()) {
    auto value = decodeValue(entry);
    if (!value) return std::nullopt;
    values.insert_or_assign(key, std::move(*value));
  }
  return values;
}

}  // namespace morvane
