#pragma once

#include <QWidget>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/form.h"
#include "toolkit/ui/navigation/router.h"

class QLabel;
class QStackedWidget;

namespace morvane {

class AppTextField;

// "/forgot-password": the address to send a reset link to; once sent, a
// confirmation naming the address takes the form's place for as long as the
// screen is open.
class ForgotPasswordScreen final : public QWidget {
  Q_OBJECT

 public:
  ForgotPasswordScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, QWidget* parent = nullptr);

  bool resetLinkSent() const { return resetLinkSent_; }
  AppTextField& emailField() const { return *email_; }
  toolkit::ui::FilledButton& sendButton() const { return *send_; }
  QLabel& sentToLabel() const { return *sentTo_; }
  toolkit::ui::FilledButton& backToSignInButton() const { return *back_; }

  void submit();
  // The confirmation in place of the form, for the address typed.
  void showResetLinkSent();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void react(const AuthState& state);
  QWidget* buildForm();
  QWidget* buildConfirmation();

  std::shared_ptr<AuthBloc> auth_;
  toolkit::ui::Router& router_;
  toolkit::ui::Form form_;
  bool resetLinkSent_ = false;
  QStackedWidget* body_;
  AppTextField* email_ = nullptr;
  toolkit::ui::FilledButton* send_ = nullptr;
  QLabel* sentTo_ = nullptr;
  toolkit::ui::FilledButton* back_ = nullptr;
  StateSubscription authChanges_;
};

}  // namespace morvane
