#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/page_navigation.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/text_button.h"

namespace morvane {

// "/verify-email": asks the new user to follow the link in the mail, then
// sign in; the mail can be sent again (a green snack bar says it went).
class VerifyEmailScreen final : public QWidget {
  Q_OBJECT

 public:
  static const QColor kBusyResendColour;

  VerifyEmailScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, QWidget* parent = nullptr);

  toolkit::ui::FilledButton& signInButton() const { return *signIn_; }
  toolkit::ui::TextButton& resendButton() const { return *resend_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void react(const AuthState& state);
  void restyle();

  std::shared_ptr<AuthBloc> auth_;
  PageNavigation navigation_;
  QLabel* heading_;
  QLabel* explanation_;
  toolkit::ui::FilledButton* signIn_;
  toolkit::ui::TextButton* resend_;
  StateSubscription authChanges_;
};

}  // namespace morvane
