#pragma once

#include <QWidget>
#include <chrono>

#include "app/auth/page_dots.h"
#include "app/shell/page_navigation.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/text_button.h"

namespace morvane {

// The pages a new user sees once, before signing in: swipe, PageUp and
// PageDown or "Next" move between them; "Skip" and, on the last page,
// "Get started" finish the onboarding.
class OnboardingScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kNextDuration{300};
  static const QColor kBackground;

  explicit OnboardingScreen(toolkit::ui::Router& router, QWidget* parent = nullptr);

  int currentIndex() const { return currentIndex_; }
  toolkit::ui::PageView& pager() const { return *pager_; }
  const PageDots& dots() const { return *dots_; }
  toolkit::ui::TextButton& skipButton() const { return *skip_; }
  toolkit::ui::FilledButton& nextButton() const { return *next_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPage(int index);
  void next();
  bool onLastPage() const;

  PageNavigation navigation_;
  toolkit::ui::TextButton* skip_;
  toolkit::ui::PageView* pager_;
  PageDots* dots_;
  toolkit::ui::FilledButton* next_;
  int currentIndex_ = 0;
};

}  // namespace morvane
