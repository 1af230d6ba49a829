#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/shell/page_navigation.h"
#include "toolkit/ui/controls/filled_button.h"

namespace morvane {

class ApiClient;
class ConnectionBloc;
class TermsCheckboxRow;

// "/consent": the user accepts the current terms, and may share crash
// reports, before going on. "Continue" works only with the terms box ticked;
// it stores the choice, reports it in the background, restores the
// connection and goes home. A choice that cannot be stored is said in a red
// snack bar and the button can be pressed again.
class ConsentScreen final : public QWidget {
  Q_OBJECT

 public:
  ConsentScreen(std::shared_ptr<ApiClient> api, std::shared_ptr<ConnectionBloc> connection,
                toolkit::ui::Router& router, QWidget* parent = nullptr);

  bool agreedToTerms() const { return agreedToTerms_; }
  bool shareDiagnostics() const { return shareDiagnostics_; }
  bool isSubmitting() const { return submitting_; }
  TermsCheckboxRow& termsRow() const { return *terms_; }
  TermsCheckboxRow& diagnosticsRow() const { return *diagnostics_; }
  toolkit::ui::FilledButton& continueButton() const { return *continue_; }

  void acceptConsent();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<> accept(QPointer<ConsentScreen> screen, bool shareDiagnostics);
  void setSubmitting(bool submitting);
  void updateButton();
  void restyle();

  std::shared_ptr<ApiClient> api_;
  std::shared_ptr<ConnectionBloc> connection_;
  PageNavigation navigation_;
  bool agreedToTerms_ = false;
  bool shareDiagnostics_ = false;
  bool submitting_ = false;
  QLabel* heading_;
  QLabel* explanation_;
  TermsCheckboxRow* terms_;
  TermsCheckboxRow* diagnostics_;
  toolkit::ui::FilledButton* continue_;
};

}  // namespace morvane
