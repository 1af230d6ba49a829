#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "app/connection/vpn_state.h"
#include "testbed/backend/testbed_backend.h"

namespace morvane {

// The name of a state's kind, and for VpnError its message.
inline std::string describe(const VpnState& state) {
  struct Describe {
    std::string operator()(const VpnDisconnected&) const { return "VpnDisconnected"; }
    std::string operator()(const VpnPreparing&) const { return "VpnPreparing"; }
    std::string operator()(const VpnConnecting&) const { return "VpnConnecting"; }
    std::string operator()(const VpnConnected&) const { return "VpnConnected"; }
    std::string operator()(const VpnDisconnecting&) const { return "VpnDisconnecting"; }
    std::string operator()(const VpnError& error) const { return "VpnError(" + error.message.toStdString() + ")"; }
  };
  return std::visit(Describe{}, state);
}

// A well-formed connect answer of the backend with credentials of the tests' own.
inline nlohmann::ordered_json connectAnswer() {
  return {{"connectionId", "0a1b2c3d-0000-4000-8000-00000000c0de"},
          {"nodeId", "nl-ams-1"},
          {"nodeName", "Amsterdam 1"},
          {"nodeCountry", "NL"},
          {"protocol", "vless_reality"},
          {"serverAddress", "127.0.0.1"},
          {"serverPort", 443},
          {"uuid", "7f9d2c64-credential-uuid-5e1b"},
          {"flow", "xtls-rprx-vision"},
          {"sni", "www.example.com"},
          {"publicKey", "credentialPublicKeyBase64Text"},
          {"shortId", "c0ffee42"}};
}

// The backend answers the next `times` connects with `body`.
inline testbed::FaultRule connectAnswerFault(nlohmann::ordered_json body, int status = 200, int times = 1) {
  testbed::FaultRule fault;
  fault.method = "POST";
  fault.path = "/connections/connect";
  fault.status = status;
  fault.body = std::move(body);
  fault.times = times;
  return fault;
}

}  // namespace morvane
