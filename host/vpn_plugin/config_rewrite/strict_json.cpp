#include "host/vpn_plugin/config_rewrite/strict_json.h"

namespace morvane::host {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<nlohmann::json> ParseStrictJson(std::string_view text) {
  // The parser would skip a leading byte order mark and take a NUL byte
  // for the end of the input, ignoring whatever follows it.
  if (text.starts_with(kByteOrderMark) || text.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth =
      [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonNestingDepth) tooDeep = true;
        // A refused document is dropped anyway; do not build its deep parts.
        return !tooDeep;
      };
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), limitDepth,
                                                  /*allow_exceptions=*/false,
                                                  /*ignore_comments=*/false);
  if (tooDeep || document.is_discarded()) return std::nullopt;
  return document;
}

std::string WriteCompactJson(const nlohmann::json& document) {
  // nlohmann::json keeps object members in a std::map over std::string,
  // whose comparison is by unsigned byte value: the order the core expects.
  return document.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

}  // namespace morvane::host
