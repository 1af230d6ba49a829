#pragma once

#include <QWidget>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/page_navigation.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/form.h"

namespace toolkit::ui {
class TextButton;
}

namespace morvane {

class AppTextField;
class ConnectionBloc;
class FocusableTapTarget;
class PrimaryButton;

// "/login": e-mail and password, checked when submitted. Signed in, it
// restores the running connection and goes home; a failure shows in a red
// snack bar and the form keeps what was typed.
class LoginScreen final : public QWidget {
  Q_OBJECT

 public:
  LoginScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
              toolkit::ui::Router& router, QWidget* parent = nullptr);

  AppTextField& emailField() const { return *email_; }
  AppTextField& passwordField() const { return *password_; }
  toolkit::ui::TextButton& forgotPasswordButton() const { return *forgot_; }
  PrimaryButton& signInButton() const { return *signIn_; }
  FocusableTapTarget& signUpLink() const { return *signUp_; }

  void submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void react(const AuthState& state);

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<ConnectionBloc> connection_;
  toolkit::ui::Router& router_;
  PageNavigation navigation_;
  toolkit::ui::Form form_;
  AppTextField* email_;
  AppTextField* password_;
  toolkit::ui::TextButton* forgot_;
  PrimaryButton* signIn_;
  FocusableTapTarget* signUp_;
  StateSubscription authChanges_;
};

}  // namespace morvane
