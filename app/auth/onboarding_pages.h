#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// One page of the onboarding: its icon, accent colour, title and body.
struct OnboardingPageContent {
  toolkit::ui::Glyph icon;
  QColor accent;
  QString title;
  QString body;
};

// The three pages in order; the same English in every language.
const std::vector<OnboardingPageContent>& onboardingPages();

}  // namespace morvane
