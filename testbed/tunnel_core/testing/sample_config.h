#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace nimbrel::testing {

// A configuration as the host hands it to the core (the app's document after
// the host's rewrite), with the adapter's name and address of the test's
// choosing.
nlohmann::json SampleCoreConfig(const std::string& interfaceName = "MorvaneVPN", const std::string& address = "172.19.34.1/30");

}  // namespace nimbrel::testing
