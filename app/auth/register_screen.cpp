/*
 * Builds the registration form, checks it and follows the request until the account exists or an
 * error comes back. The button and the Done key of the last field both lead to submit(), which
 * passes the form, then the terms box, then hands a request to the AuthBloc. The outcome does not
 * return there: it arrives as a state in react(), which drives the button's loading look, the move
 * to the next page and the error message. The tick boxes write straight into two flags that
 * submit() reads.
 */
#include "app/auth/register_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/auth/sign_in_glyphs.h"
#include "app/auth/sign_in_layout.h"
#include "app/auth/sign_in_validators.h"
#include "app/components/app_text_field.h"
#include "app/components/components_accessibility.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/glyph_badge.h"
#include "app/components/legal_links_label.h"
#include "app/components/primary_button.h"
#include "app/components/status_snack_bars.h"
#include "app/components/terms_checkbox_row.h"
#include "app/l10n/current_app_l10n.h"
#include "app/privacy/consent.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/check_box.h"

namespace morvane {

RegisterScreen::RegisterScreen(std::shared_ptr<AuthBloc> auth, toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)), router_(router), navigation_(router, this) {
  // The page's layout has to exist before scrollingColumn(), which adds its scroll area to it.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(backBar(this, [this] { router_.pop(); }));
  QVBoxLayout* column = scrollingColumn(this);
  // The column's parent is the widget inside the scroll area; the form's widgets are made its
  // children so that they scroll together.
  QWidget* content = column->parentWidget();

  // Created without text, like the other labels here that depend on the language; the
  // showAppTexts() callback at the end fills them.
  QLabel* title = titleLabel(QString(), content);
  column->addWidget(title);
  column->addSpacing(8);
  QLabel* subtitle = subtitleLabel(QString(), content);
  column->addWidget(subtitle);
  column->addSpacing(28);

  // The two name fields have no validator of their own, and share one row in equal halves through
  // the stretch factor of 1.
  firstName_ = new AppTextField({.inputAction = AppTextField::InputAction::Next}, content);
  lastName_ = new AppTextField({.inputAction = AppTextField::InputAction::Next}, content);
  auto* names = new QHBoxLayout;
  names->setSpacing(12);
  names->addWidget(firstName_, 1);
  names->addWidget(lastName_, 1);
  column->addLayout(names);
  column->addSpacing(16);

  email_ = new AppTextField({.keyboardType = AppTextField::KeyboardType::EmailAddress,
                             .validator = [this](const QString& t) { return validateEmail(AppL10n::of(this), t); },
                             .inputAction = AppTextField::InputAction::Next,
                             .prefixIcon = sign_in_glyphs::envelope},
                            content);
  column->addWidget(email_);
  column->addSpacing(16);
  // The validator looks up the texts when it runs, not when the field is built, so its message
  // uses the language of that moment.
  password_ = new AppTextField(
      {.obscure = true,
       .validator = [this](const QString& text) { return validateNewPassword(AppL10n::of(this), text); },
       .inputAction = AppTextField::InputAction::Next,
       .prefixIcon = sign_in_glyphs::padlock},
      content);
  column->addWidget(password_);
  column->addSpacing(8);

  auto* hint = new QHBoxLayout;
  hint->setSpacing(8);
  hint->addWidget(new GlyphBadge({.glyph = sign_in_glyphs::information, .glyphSize = 16,
                                  .colour = AppColors::of(this).textMuted},
                                 content),
                  0, Qt::AlignTop);
  auto* hintText = consentRowLabel(QString(), content);
  hint->addWidget(hintText, 1);
  column->addLayout(hint);
  column->addSpacing(16);

  confirmation_ = new AppTextField(
      {.obscure = true,
       .validator =
           [this](const QString& text) {
             // Reads the password at the time of the check. A password edited after the
             // confirmation was typed is thus caught at the next validation.
             return validateConfirmation(AppL10n::of(this), text, password_->text());
           },
       .inputAction = AppTextField::InputAction::Done,
       .onSubmitted = [this] { submit(); },
       .prefixIcon = sign_in_glyphs::padlock},
      content);
  column->addWidget(confirmation_);
  column->addSpacing(20);
  // form_.validate() in submit() stands for these fields; a field added to the screen but left out
  // of this list would not be checked there.
  for (AppTextField* field : {firstName_, lastName_, email_, password_, confirmation_}) form_.addField(field);

  auto* legal = new LegalLinksLabel(QString(), QString(), QString());
  // Both boxes start unticked, matching the initial false of the two flags. The callbacks are what
  // keep flag and box together.
  terms_ = new TermsCheckboxRow(false, [this](bool value) { agreedToTerms_ = value; }, legal, content);
  diagnostics_ = new TermsCheckboxRow(
      false, [this](bool value) { shareDiagnostics_ = value; },
      consentRowLabel(QStringLiteral("Share anonymous crash reports & diagnostics to help improve the app. No "
                                     "personal data is collected. (Optional)")),
      content);
  column->addWidget(terms_);
  column->addWidget(diagnostics_);
  column->addSpacing(24);

  create_ = new PrimaryButton({.onPressed = [this] { submit(); }, .icon = sign_in_glyphs::addPerson}, content);
  column->addWidget(create_);
  column->addSpacing(24);
  // Pops like the back arrow does, returning to the route beneath instead of opening another
  // sign-in page on top.
  signIn_ = addPromptRow(column, &AppL10n::alreadyHaveAccount, &AppL10n::signIn, [this] { router_.pop(); });
  column->addStretch(1);
  showAppTexts(this, [this, title, subtitle, hintText, legal](const AppL10n& texts) {
    title->setText(texts.createAccount());
    subtitle->setText(texts.joinThousands());
    firstName_->setLabel(texts.firstName());
    lastName_->setLabel(texts.lastName());
    email_->setLabel(texts.emailAddress());
    password_->setLabel(texts.password());
    hintText->setText(texts.passwordRuleHint());
    confirmation_->setLabel(texts.confirmPassword());
    legal->setTexts(texts.agreeToTermsPrefix(), texts.termsOfUse(), texts.privacyPolicy());
    // Has to follow legal->setTexts(): the box's spoken name is taken from the text the label
    // holds at that point.
    terms_->checkBox()->setAccessibleName(spokenTextOf(legal));
    create_->setText(texts.createAccount());
  });

  // Comes last because react() uses create_, which must exist before a state can be handled.
  authChanges_ = auth_->listen([this](const AuthState& state) { react(state); });
}

void RegisterScreen::submit() {
  // The fields are checked before the terms, so the message about the terms appears only once the
  // fields are valid.
  if (!form_.validate()) return;
  if (!agreedToTerms_) {
    showErrorSnackBar(this, QStringLiteral("Please agree to the Terms of Use to continue"));
    return;
  }
  // The acceptance is recorded now, before the account exists.
  spawnDetached(saveConsent(shareDiagnostics_));
  // Sent without waiting for the consent to be stored, since that write runs detached.
  auth_->add(registerRequest(email_->text(), password_->text(), firstName_->text(), lastName_->text()));
}

void RegisterScreen::react(const AuthState& state) {
  // Any state other than AuthLoading ends the loading look, so after an error the button is back
  // for another try.
  create_->setLoading(std::holds_alternative<AuthLoading>(state));
  if (std::holds_alternative<RegistrationSucceeded>(state)) {
    navigation_.go(QStringLiteral("/verify-email"));
  } else if (const auto* error = std::get_if<AuthError>(&state)) {
    showErrorSnackBar(this, error->message);
  }
}

void RegisterScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Painted here because the scroll area and its content do not fill their own background.
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_register_screen.cpp"
