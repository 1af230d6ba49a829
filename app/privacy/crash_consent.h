#pragma once

#include <QCoroTask>
#include <optional>

namespace morvane {

// Switches crash-report collection on or off: with `value`, or else with the
// stored crash consent. Never fails.
QCoro::Task<> applyCrashConsent(std::optional<bool> value = std::nullopt);

}  // namespace morvane
