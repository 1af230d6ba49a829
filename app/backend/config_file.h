#pragma once

#include <QString>
#include <stdexcept>

#include "app/backend/app_config.h"

namespace morvane {

// A configuration file that is missing or invalid; the text names the file.
class ConfigFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deployment settings read from the configuration file. Keys that later
// features read stay in the file until they are needed.
struct DeploymentConfig {
  AppConfigValues app;
};

// Where the configuration lives: $MORVANE_CONFIG, else data/config.json next
// to the program.
QString configFilePath();

// Reads and checks the file; throws ConfigFileError with the path in its text.
DeploymentConfig loadConfigFile(const QString& path);

}  // namespace morvane
