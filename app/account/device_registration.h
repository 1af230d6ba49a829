#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "toolkit/channels/binary_messenger.h"

namespace morvane {

// Where the registration of this computer learns about it.
struct ThisDeviceSources {
  // The host's side of the channels; none when the app runs without a host.
  toolkit::BinaryMessenger* messenger = nullptr;
  std::function<bool()> isTvDevice = [] { return false; };
};

// The id the host gives this computer (getDeviceId), or none on any error,
// a missing host included.
QCoro::Task<std::optional<QString>> hostDeviceId(toolkit::BinaryMessenger* messenger);

// The device id when there is one; else the stored installation fingerprint,
// made (32 lower-case hexadecimal digits from the system's secure random
// source) and stored the first time. Throws PreferencesError when the store
// cannot be loaded.
QCoro::Task<QString> deviceFingerprint(std::optional<QString> deviceId);

// The body of POST /devices: name, fingerprint and platform, then the
// platform version and the app version when known.
QCoro::Task<nlohmann::ordered_json> deviceRegistrationBody(ThisDeviceSources sources);

}  // namespace morvane
