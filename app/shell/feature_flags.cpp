/*
 * Keeps one process-wide set of feature flags and answers lookups from it. Loading applies the
 * stored copy first and then the backend's answer, both through the same merge, and saves the
 * merged result for the next run.
 */
#include "app/shell/feature_flags.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "app/backend/api_client.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/shell/service_locator.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Created as a copy of the defaults on first use, so lookups work before any load.
FeatureFlagMap& currentFlags() {
  static FeatureFlagMap flags = defaultFeatureFlags();
  return flags;
}

// The compact JSON text of the whole set, in its order.
QString storedCopyOf(const FeatureFlagMap& flags) {
  Json object = Json::object();
  for (const auto& [name, enabled] : flags) object[name] = enabled;
  return QString::fromStdString(object.dump());
}

void mergeStoredCopy(const PreferencesStore& store) {
  std::optional<QString> text;
  try {
    text = store.getString(prefs::kFeatureFlags);
  } catch (const PreferenceTypeError&) {
    // A value of another type counts as no stored copy.
  }
  if (!text) return;
  const QByteArray utf8 = text->toUtf8();
  // With exceptions turned off, malformed text gives a discarded value, and the flags stay as they
  // were.
  const Json decoded = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
  if (!decoded.is_discarded()) mergeFeatureFlags(decoded);
}

}  // namespace

const FeatureFlagMap& defaultFeatureFlags() {
  static const FeatureFlagMap defaults = {
      {"adBlocking", true},       {"privacyDashboard", true},  {"internetHealth", true},
      {"smartAutoConnect", true}, {"autoConnectOnBoot", true}, {"autoConnectOnNetworkChange", true},
      {"killSwitch", true},       {"splitTunneling", true},
  };
  return defaults;
}

const FeatureFlagMap& FeatureFlags::current() { return currentFlags(); }

void FeatureFlags::resetForTesting() { currentFlags() = FeatureFlagMap(defaultFeatureFlags()); }

bool isFeatureEnabled(std::string_view name) {
  const std::string key(name);
  if (const auto flag = currentFlags().find(key); flag != currentFlags().end()) return flag->second;
  if (const auto flag = defaultFeatureFlags().find(key); flag != defaultFeatureFlags().end()) return flag->second;
  return false;
}

bool isSmartAutoConnectEnabled() { return isFeatureEnabled("smartAutoConnect"); }

void mergeFeatureFlags(const nlohmann::ordered_json& value) {
  if (!value.is_object()) return;
  // Starts from the defaults, not the current flags, so a flag an earlier merge turned off is on
  // again if this object omits it. For example, {"killSwitch": false, "adBlocking": 1, "beta":
  // true} leaves killSwitch and adBlocking off, adds beta as on, and keeps the other defaults on.
  FeatureFlagMap merged = defaultFeatureFlags();
  for (const auto& [name, flag] : value.items()) merged[name] = flag.is_boolean() && flag.get<bool>();
  currentFlags() = std::move(merged);
}

QCoro::Task<> loadFeatureFlags() {
  std::shared_ptr<PreferencesStore> store;
  try {
    store = co_await PreferencesStore::instance();
    // Applied before the request below, so the stored flags already hold while the backend is
    // awaited.
    mergeStoredCopy(*store);
  } catch (const PreferencesError&) {
    // No readable store: start from the defaults.
  }

  const std::shared_ptr<ApiClient> client = serviceLocator().get<ApiClient>();
  try {
    const HttpResponse response = co_await client->get(QStringLiteral("/settings/features"));
    if (!response.body.is_object()) co_return;
    mergeFeatureFlags(response.body);
    // Tries again if the store could not be opened earlier; by now the new flags are in force,
    // even if saving them fails.
    if (!store) store = co_await PreferencesStore::instance();
    // Saves the merged set, defaults included, not the raw answer.
    co_await store->setString(prefs::kFeatureFlags, storedCopyOf(currentFlags()));
  } catch (...) {
    // Offline, timed out, refused or not saved: the flags above stand.
  }
}

}  // namespace morvane
