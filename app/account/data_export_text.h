#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace morvane {

// The export as the page shows it: JSON indented by two spaces a level, in
// which every string, key or value, that is exactly "vless_reality",
// "vless-reality", "vless" or "reality" in any mix of cases reads "Nimbrel".
// A longer text that merely contains one of them stays as it is.
QString dataExportText(const nlohmann::ordered_json& answer);

}  // namespace morvane
