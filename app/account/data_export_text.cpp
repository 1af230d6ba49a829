#include "app/account/data_export_text.h"

#include <QRegularExpression>

namespace morvane {

QString dataExportText(const nlohmann::ordered_json& answer) {
  const std::string dumped = answer.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // In this layout a string opens only at the start or after white space; a
  // quote inside a string is always escaped, so "a\"vless" is no match.
  static const QRegularExpression whole(
      QStringLiteral(R"re((?<!\S)"(?:vless_reality|vless-reality|vless|reality)")re"),
      QRegularExpression::CaseInsensitiveOption);
  return QString::fromStdString(dumped).replace(whole, QStringLiteral("\"Nimbrel\""));
}

}  // namespace morvane
