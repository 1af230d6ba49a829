#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contract/vpn_channels.h"
#include "contract/vpn_methods.h"
#include "toolkit/codec/standard_method_codec.h"
#include "toolkit/engine/app_host.h"

namespace {

constexpr const char* kPingChannel = "window_test/ping";
constexpr std::string_view kVpnConnectFlag = "--vpn-connect=";

void HandOverRootView(toolkit::AppHost* host, const QString& name) {
  auto root = std::make_unique<QWidget>();
  root->setObjectName(name);
  host->runApp(std::move(root));
}

// Turns the host's kill switch on, then connects with the configuration in
// the file at `path`; `done` gets "success" or the error's code.
void ConnectWithKillSwitch(toolkit::AppHost* host, const std::string& path, std::function<void(QString)> done) {
  using toolkit::EncodableMap;
  using toolkit::EncodableValue;
  using toolkit::StandardMethodCodec;
  std::ifstream file(path, std::ios::binary);
  const std::string config((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  host->messenger().Send(contract::channel::kMethods,
                         StandardMethodCodec::EncodeMethodCall(
                             {contract::method::kSetKillSwitch,
                              EncodableValue(EncodableMap{{EncodableValue(contract::arg::kEnabled), EncodableValue(true)}})}));
  host->messenger().Send(
      contract::channel::kMethods,
      StandardMethodCodec::EncodeMethodCall(
          {contract::method::kConnect,
           EncodableValue(EncodableMap{{EncodableValue(contract::arg::kConfig), EncodableValue(config)}})}),
      [done = std::move(done)](std::vector<uint8_t> reply) {
        const toolkit::MethodEnvelope envelope = StandardMethodCodec::DecodeEnvelope(reply);
        const auto* error = std::get_if<toolkit::MethodError>(&envelope);
        done(error != nullptr ? QString::fromStdString(error->code) : QStringLiteral("success"));
      });
}

}  // namespace

// Stands in for the app module. Its root view is named after the arguments
// joined with "|". With "--no-root-view" it hands over none; with "--ping" it
// first calls the host on kPingChannel and adds "|reply:" and the answer.
// With "--vpn-connect=<file>" it first connects the host's VPN plug-in with
// the kill switch on and adds "|reply:" and the outcome.
extern "C" __attribute__((visibility("default"))) void morvane_app_entry(toolkit::AppHost* host,
                                                                         int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  QStringList parts;
  for (const std::string& argument : arguments) parts << QString::fromStdString(argument);
  const QString name = parts.join('|');
  auto has = [&](const char* flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
  };

  if (has("--no-root-view")) return;
  if (has("--ping")) {
    host->messenger().Send(
        kPingChannel, {'p', 'i', 'n', 'g'}, [host, name](std::vector<uint8_t> reply) {
          HandOverRootView(host,
                           name + "|reply:" +
                               QString::fromLatin1(reinterpret_cast<const char*>(reply.data()),
                                                   static_cast<qsizetype>(reply.size())));
        });
    return;
  }
  const auto vpnConnect = std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument.starts_with(kVpnConnectFlag);
  });
  if (vpnConnect != arguments.end()) {
    ConnectWithKillSwitch(host, vpnConnect->substr(kVpnConnectFlag.size()), [host, name](QString outcome) {
      HandOverRootView(host, name + "|reply:" + outcome);
    });
    return;
  }
  HandOverRootView(host, name);
}
