/*
 * Holds the onboarding's content as a fixed list. Its order matters: the screen adds one page per
 * entry and takes the dots' accents from the same list, so index n means the same page in both.
 */
#include "app/auth/onboarding_pages.h"

namespace morvane {
namespace {

// Symbols of the bundled Material icon font.
constexpr toolkit::ui::Glyph kShield{0xe9e0};
constexpr toolkit::ui::Glyph kGlobe{0xe80b};
constexpr toolkit::ui::Glyph kDevices{0xe1b1};

}  // namespace

const std::vector<OnboardingPageContent>& onboardingPages() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<OnboardingPageContent> pages{
      {kShield, QColor::fromRgb(0x0EA5E9), QStringLiteral("Total privacy, one tap"),
       QStringLiteral("Connect and every bit of your traffic is encrypted and routed through a private tunnel. "
                      "No logs, no tracking, no leaks.")},
      {kGlobe, QColor::fromRgb(0x22C55E), QStringLiteral("Servers worldwide"),
       QStringLiteral("Jump to any country for speed or access. The app picks the fastest server for you, or "
                      "choose your own in a tap.")},
      {kDevices, QColor::fromRgb(0x8B5CF6), QStringLiteral("All your devices"),
       QStringLiteral("One account covers your phone, laptop and TV. Manage and disconnect any device right "
                      "from the app.")},
  };
  return pages;
}

}  // namespace morvane
