#pragma once

#include <QLabel>
#include <QWidget>

#include "app/auth/onboarding_pages.h"

namespace morvane {

// The icon in a circle tinted and glowing in the page's accent colour, with
// the page's title and body centred below it.
class OnboardingPage final : public QWidget {
 public:
  explicit OnboardingPage(const OnboardingPageContent& content, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QLabel* body() const { return body_; }

 private:
  void restyle();

  QLabel* title_;
  QLabel* body_;
};

}  // namespace morvane
