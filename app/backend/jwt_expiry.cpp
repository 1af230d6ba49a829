/*
 * Reads the expiry from the middle part of a JWT: Base64, then UTF-8, then JSON, then a range
 * check. A step that fails returns false, so an unreadable token does not ask for a refresh.
 */
#include "app/backend/jwt_expiry.h"

#include <QStringDecoder>
#include <QStringList>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace morvane {
namespace {

// Beyond this many seconds from the epoch a date is out of range.
constexpr std::int64_t kLatestSeconds = 8'640'000'000'000;
constexpr std::int64_t kEarlyRefreshMs = 60'000;

}  // namespace

bool jwtExpiresSoon(const QString& token, const QDateTime& now) {
  const QStringList parts = token.split(QLatin1Char('.'));
  if (parts.size() != 3) return false;

  QByteArray payload = parts[1].toLatin1().replace('-', '+').replace('_', '/');
  // Restores the padding that JWTs leave out: 6 characters get "==", 7 get "=". A remainder of 1
  // is left for the strict decoder to refuse.
  if (payload.size() % 4 == 2) payload.append("==");
  if (payload.size() % 4 == 3) payload.append('=');
  const auto decoded =
      QByteArray::fromBase64Encoding(payload, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;

  const QByteArray& bytes = decoded.decoded;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  // The decoder runs only on conversion to QString, so hasError() depends on this otherwise unused
  // variable.
  [[maybe_unused]] const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return false;

  const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  const auto expiry = json.find("exp");
  if (expiry == json.end()) return false;
  if (!expiry->is_number_integer()) return false;

  std::int64_t seconds = 0;
  if (expiry->is_number_unsigned()) {
    const auto value = expiry->get<std::uint64_t>();
    // Compared while unsigned, as a huge value could turn negative in the cast.
    if (value > static_cast<std::uint64_t>(kLatestSeconds)) return false;
    seconds = static_cast<std::int64_t>(value);
  } else {
    seconds = expiry->get<std::int64_t>();
  }
  if (seconds > kLatestSeconds || seconds < -kLatestSeconds) return false;
  // The range check keeps the product within 64 bits. An expiry of 1000 s counts as soon once
  // `now` is past 940,000 ms.
  return now.toMSecsSinceEpoch() > seconds * 1000 - kEarlyRefreshMs;
}

}  // namespace morvane
