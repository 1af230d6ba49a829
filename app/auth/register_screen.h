#pragma once

#include <QWidget>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/shell/page_navigation.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/form.h"

namespace morvane {

class AppTextField;
class FocusableTapTarget;
class PrimaryButton;
class TermsCheckboxRow;

// "/register": names, e-mail, a password that follows the rule and its
// confirmation, the terms box and the optional crash-report box. A valid
// form with the terms ticked stores the consent at once, then asks for the
// account; once made, the user is asked to verify the address.
class RegisterScreen final : public QWidget {
  Q_OBJECT

 public:
  RegisterScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, QWidget* parent = nullptr);

  AppTextField& firstNameField() const { return *firstName_; }
  AppTextField& lastNameField() const { return *lastName_; }
  AppTextField& emailField() const { return *email_; }
  AppTextField& passwordField() const { return *password_; }
  AppTextField& confirmationField() const { return *confirmation_; }
  TermsCheckboxRow& termsRow() const { return *terms_; }
  TermsCheckboxRow& diagnosticsRow() const { return *diagnostics_; }
  PrimaryButton& createAccountButton() const { return *create_; }
  FocusableTapTarget& signInLink() const { return *signIn_; }
  bool agreedToTerms() const { return agreedToTerms_; }
  bool shareDiagnostics() const { return shareDiagnostics_; }

  void submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void react(const AuthState& state);

  std::shared_ptr<AuthBloc> auth_;
  toolkit::ui::Router& router_;
  PageNavigation navigation_;
  toolkit::ui::Form form_;
  bool agreedToTerms_ = false;
  bool shareDiagnostics_ = false;
  AppTextField* firstName_;
  AppTextField* lastName_;
  AppTextField* email_;
  AppTextField* password_;
  AppTextField* confirmation_;
  TermsCheckboxRow* terms_;
  TermsCheckboxRow* diagnostics_;
  PrimaryButton* create_;
  FocusableTapTarget* signIn_;
  StateSubscription authChanges_;
};

}  // namespace morvane
