/*
 * Keeps one configuration and its server name as a small JSON object in the app data folder.
 * Saving builds the whole text before it touches the file, so a failure to serialise leaves the
 * earlier file as it was. Loading reads the file anew at each call and answers unusable content
 * with an empty optional instead of an exception.
 */
#include "host/vpn_plugin/last_config.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "host/platform/files.h"
#include "host/vpn_plugin/app_data_folder.h"

namespace morvane::host {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kConfigKey[] = "config";
constexpr char kServerNameKey[] = "serverName";

}  // namespace

void SaveLastConfig(std::string_view config, std::string_view serverName) {
  const std::optional<std::filesystem::path> folder = AppDataFolder();
  if (!folder) return;
  Json document = Json::object();
  // ordered_json keeps insertion order, so config comes before serverName in the file.
  document[kConfigKey] = config;
  document[kServerNameKey] = serverName;
  std::string text;
  try {
    text = document.dump();
  } catch (const Json::exception&) {
    return;  // not UTF-8: no JSON text can hold it
  }
  platform::WritePrivateFile(*folder / kLastConfigFileName, text);
}

std::optional<LastConfig> LoadLastConfig() {
  const std::optional<std::filesystem::path> folder = AppDataFolder();
  if (!folder) return std::nullopt;
  std::ifstream file(*folder / kLastConfigFileName, std::ios::binary);
  if (!file) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
  // next check catches it.
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto config = document.find(kConfigKey);
  if (config == document.end() || !config->is_string()) return std::nullopt;
  const auto serverName = document.find(kServerNameKey);
  return LastConfig{config->get<std::string>(),
                    serverName != document.end() && serverName->is_string() ? serverName->get<std::string>() : ""};
}

}  // namespace morvane::host
