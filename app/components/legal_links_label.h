#pragma once

#include <QLabel>

namespace morvane {

// "I agree to the Terms of Use and Privacy Policy." as one wrapped line whose
// two links (accent, semi-bold, the click cursor) open the legal pages in the
// browser. Tab reaches each link and Enter opens it.
class LegalLinksLabel final : public QLabel {
  Q_OBJECT

 public:
  static constexpr const char* kTermsLink = "terms";
  static constexpr const char* kPrivacyLink = "privacy";

  LegalLinksLabel(const QString& prefix, const QString& termsOfUse, const QString& privacyPolicy,
                  QWidget* parent = nullptr);

  // The line's three texts; the joining words stay.
  void setTexts(const QString& prefix, const QString& termsOfUse, const QString& privacyPolicy);

 private:
  void restyle();
};

// A consent row's plain label: wrapped text in the screens' secondary colour.
QLabel* consentRowLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace morvane
