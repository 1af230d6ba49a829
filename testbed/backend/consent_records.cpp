/*
 * Keeps each account's consent records in the order they came, and beside them a count of scripted
 * refusals per consent type. One mutex guards both maps, and readers get copies.
 */
#include "testbed/backend/consent_records.h"

namespace morvane::testbed {

nlohmann::ordered_json ConsentRecord::toJson() const {
  return {{"consentType", consentType}, {"granted", granted}, {"version", version}};
}

ConsentRecord ConsentRecord::fromJson(const nlohmann::json& json) {
  // Throws when a member is missing or has the wrong type, so callers must be ready for a JSON
  // exception.
  return {json.at("consentType").get<std::string>(), json.at("granted").get<bool>(),
          json.at("version").get<std::string>()};
}

bool ConsentRecords::isKnownType(const std::string& consentType) {
  return consentType == "terms_of_service" || consentType == "privacy_policy" || consentType == "analytics";
}

void ConsentRecords::add(const std::string& accountId, ConsentRecord record) {
  const std::lock_guard lock(mutex_);
  // Creates the account's list on first use. Records are appended, so a later choice stands after
  // the earlier one instead of replacing it.
  byAccount_[accountId].push_back(std::move(record));
}

std::vector<ConsentRecord> ConsentRecords::of(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  const auto found = byAccount_.find(accountId);
  return found == byAccount_.end() ? std::vector<ConsentRecord>{} : found->second;
}

void ConsentRecords::refuseNext(const std::string& consentType, int times) {
  const std::lock_guard lock(mutex_);
  // Counts add up: calls with 2 and then 1 leave 3 refusals.
  refusals_[consentType] += times;
}

bool ConsentRecords::takeRefusal(const std::string& consentType) {
  const std::lock_guard lock(mutex_);
  const auto found = refusals_.find(consentType);
  // Test and decrement share one lock, so two requests cannot both take the last refusal.
  if (found == refusals_.end() || found->second <= 0) return false;
  --found->second;
  return true;
}

}  // namespace morvane::testbed
