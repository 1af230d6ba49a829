#pragma once

#include <functional>

#include "app/account/account_item_card.h"
#include "app/account/device.h"

namespace morvane {

// The glyph of a device's platform, matched exactly on its lower-cased text:
// Apple and Android phones, computers, else a generic devices glyph.
toolkit::ui::Glyph devicePlatformGlyph(const QString& platform);

// One registered device: the current one in the accent colour with its
// "This device" badge, the others with a red remove button; below the name
// the platform upper-cased.
class DeviceCard final : public AccountItemCard {
  Q_OBJECT

 public:
  // `onRemove` is used only for a device that is not the current one.
  DeviceCard(const Device& device, std::function<void()> onRemove, QWidget* parent = nullptr);
};

}  // namespace morvane
