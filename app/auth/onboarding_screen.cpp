/*
 * Runs the introduction as a pager with dots, a skip button and a main button. The pager is the
 * source of truth: buttons and keys only ask it to move, and its currentChanged signal brings the
 * index, dots and button text up to date through showPage. Skipping and finishing both end in
 * finishOnboarding.
 */
#include "app/auth/onboarding_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/auth/finish_onboarding.h"
#include "app/auth/onboarding_page.h"
#include "app/auth/onboarding_pages.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"

namespace morvane {
namespace {

std::vector<QColor> accentsOf(const std::vector<OnboardingPageContent>& pages) {
  std::vector<QColor> accents;
  for (const OnboardingPageContent& page : pages) accents.push_back(page.accent);
  return accents;
}

}  // namespace

const QColor OnboardingScreen::kBackground = QColor::fromRgb(0x0F0F1A);

OnboardingScreen::OnboardingScreen(toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      navigation_(router, this),
      skip_(new toolkit::ui::TextButton(QStringLiteral("Skip"), this)),
      pager_(new toolkit::ui::PageView(this)),
      dots_(new PageDots(accentsOf(onboardingPages()), this)),
      next_(new toolkit::ui::FilledButton(QStringLiteral("Next"), this)) {
  skip_->setColour(QColor::fromRgb(0x94A3B8));
  // Created without a parent and handed to the pager.
  for (const OnboardingPageContent& page : onboardingPages()) pager_->addPage(new OnboardingPage(page));
  pager_->setAccessibleName(QStringLiteral("Introduction"));

  auto* top = new QHBoxLayout;
  top->addStretch();
  top->addWidget(skip_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 32);
  column->setSpacing(0);
  column->addLayout(top);
  column->addWidget(pager_, 1);
  column->addWidget(dots_, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  column->addWidget(next_);

  // Connected after the pages are added, so filling the pager does not call showPage.
  connect(pager_, &toolkit::ui::PageView::currentChanged, this, &OnboardingScreen::showPage);
  // The coroutine takes its own copy of navigation_.
  connect(skip_, &QAbstractButton::clicked, this, [this] { spawnDetached(finishOnboarding(navigation_)); });
  connect(next_, &QAbstractButton::clicked, this, &OnboardingScreen::next);
}

bool OnboardingScreen::onLastPage() const { return currentIndex_ == pager_->count() - 1; }

void OnboardingScreen::showPage(int index) {
  currentIndex_ = index;
  dots_->setCurrent(index);
  // currentIndex_ must already be updated, because onLastPage reads it. With three pages, index 2
  // gives "Get started".
  next_->setText(onLastPage() ? QStringLiteral("Get started") : QStringLiteral("Next"));
}

void OnboardingScreen::next() {
  if (onLastPage()) {
    spawnDetached(finishOnboarding(navigation_));
    return;
  }
  // Counts from where the pager is now, which during an animation may lie between pages: at 0.6 it
  // rounds to 1 and goes to 2, at 0.4 it goes to 1.
  const int following = int(std::lround(pager_->position())) + 1;
  pager_->animateToPage(following, kNextDuration, toolkit::ui::curves::easeOut);
}

// The pager takes these keys from what is inside it; the buttons pass them on here.
void OnboardingScreen::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      pager_->animateToPage(pager_->currentIndex() + 1);
      break;
    case Qt::Key_PageUp:
      pager_->animateToPage(pager_->currentIndex() - 1);
      break;
    default:
      // Returns before accept, so the base class decides and unhandled keys can go on to the
      // parent.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void OnboardingScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
}

}  // namespace morvane

#include "moc_onboarding_screen.cpp"
