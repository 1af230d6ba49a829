/*
 * Turns a device record into what the shared account card shows: a look with glyph, name, platform
 * and perhaps a badge, plus an optional remove action. Free functions work out both before the
 * base class is constructed, so the card adds no state of its own. The device's current flag links
 * the two results: it brings the badge and withholds the action.
 */
#include "app/account/device_card.h"

#include "app/components/component_colours.h"
#include "app/l10n/current_app_l10n.h"
#include "app/l10n/app_l10n.h"

namespace morvane {
namespace {

namespace device_glyph {
inline constexpr toolkit::ui::Glyph applePhone{0xe325};
inline constexpr toolkit::ui::Glyph androidPhone{0xe324};
inline constexpr toolkit::ui::Glyph computer{0xe30a};
inline constexpr toolkit::ui::Glyph devices{0xe1b1};
inline constexpr toolkit::ui::Glyph removeCircle{0xe15c};
}  // namespace device_glyph

AccountItemLook deviceLook(const Device& device) {
  const AppL10n& texts = CurrentAppL10n::instance().texts();
  AccountItemLook look{.icon = devicePlatformGlyph(device.platform),
                       .title = device.name,
                       .detail = device.platform.toUpper(),
                       .highlight = component_colours::accent};
  if (device.isCurrent) look.badge = texts.thisDevice();
  return look;
}

std::optional<AccountItemAction> deviceRemoval(const Device& device, std::function<void()> onRemove) {
  // The empty optional is what withholds removal from the current device; the callback is then
  // dropped unused.
  if (device.isCurrent) return std::nullopt;
  return AccountItemAction{device_glyph::removeCircle,
                           CurrentAppL10n::instance().texts().removeDevice() + ": " + device.name, std::move(onRemove)};
}

}  // namespace

toolkit::ui::Glyph devicePlatformGlyph(const QString& platform) {
  // Case is ignored, but the whole text must match: "macOS" gets the Apple glyph, while
  // "android_tv" falls through to the generic one.
  const QString kind = platform.toLower();
  if (kind == QLatin1String("ios") || kind == QLatin1String("macos")) return device_glyph::applePhone;
  if (kind == QLatin1String("android")) return device_glyph::androidPhone;
  if (kind == QLatin1String("windows") || kind == QLatin1String("linux")) return device_glyph::computer;
  return device_glyph::devices;
}

DeviceCard::DeviceCard(const Device& device, std::function<void()> onRemove, QWidget* parent)
    : AccountItemCard(deviceLook(device), deviceRemoval(device, std::move(onRemove)), parent) {}

}  // namespace morvane

#include "moc_device_card.cpp"
