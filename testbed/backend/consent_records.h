#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace morvane::testbed {

// One consent as an account reported it.
struct ConsentRecord {
  std::string consentType;
  bool granted = false;
  std::string version;

  bool operator==(const ConsentRecord&) const = default;
  nlohmann::ordered_json toJson() const;
  static ConsentRecord fromJson(const nlohmann::json& json);
};

// The consents each account reported, in the order received, and the
// refusals a test asked for. Safe to use from the server's threads.
class ConsentRecords {
 public:
  static bool isKnownType(const std::string& consentType);

  void add(const std::string& accountId, ConsentRecord record);
  std::vector<ConsentRecord> of(const std::string& accountId) const;

  // The next `times` reports of `consentType` are refused.
  void refuseNext(const std::string& consentType, int times);
  // True, and one refusal used up, when this report is to be refused.
  bool takeRefusal(const std::string& consentType);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<ConsentRecord>> byAccount_;
  std::map<std::string, int> refusals_;
};

}  // namespace morvane::testbed
