/*
 * Builds the profile form and saves its fields through the account API. A click reads the fields
 * and starts a detached task, which marks the page busy, awaits the request and returns to the
 * page only if it is still shown. Failure leaves the form open; success asks the session to check
 * itself, confirms and closes the page. The busy flag keeps saves from overlapping.
 */
#include "app/account/edit_profile_screen.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/sign_in_layout.h"
#include "app/components/status_snack_bars.h"
#include "app/components/user_avatar.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_top_bar.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

constexpr double kAvatarSize = 88;

// A caption shown upper-cased above its one-line field.
toolkit::ui::TextField* addCaptionedField(QVBoxLayout* column, const QString& caption, const QString& text,
                                          QWidget* content) {
  QLabel* label = subtitleLabel(caption.toUpper(), content);
  label->setFont(settingsFont(label, 11, true));
  alignToLeadingEdge(label);
  column->addWidget(label);
  column->addSpacing(6);
  auto* field = new toolkit::ui::TextField(content);
  field->setText(text);
  // Assistive technology gets the caption as written, "First name", and not the upper-cased "FIRST
  // NAME" on screen.
  field->setAccessibleName(caption);
  column->addWidget(field);
  column->addSpacing(16);
  return field;
}

}  // namespace

EditProfileScreen::EditProfileScreen(const User& user, std::shared_ptr<AuthBloc> auth, std::shared_ptr<AuthApi> api,
                                     toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)), api_(std::move(api)), router_(router), navigation_(router, this) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* title = toolkit::ui::plainLabel(QString());
  page->addWidget(settingsTopBar(title, router_, this));
  QVBoxLayout* column = scrollingColumn(this);
  QWidget* content = column->parentWidget();

  column->addWidget(new UserAvatar(user, kAvatarSize, content), 0, Qt::AlignHCenter);
  column->addSpacing(12);
  QLabel* email = subtitleLabel(user.email, content);
  email->setAlignment(Qt::AlignCenter);
  column->addWidget(email);
  column->addSpacing(28);
  // A name the user has not set appears as an empty field.
  firstName_ = addCaptionedField(column, QStringLiteral("First name"), user.firstName.value_or(QString()), content);
  lastName_ = addCaptionedField(column, QStringLiteral("Last name"), user.lastName.value_or(QString()), content);
  username_ = addCaptionedField(column, QStringLiteral("Username"), user.username.value_or(QString()), content);
  column->addSpacing(8);
  save_ = new toolkit::ui::FilledButton(QString(), content);
  save_->setSpinnerSize(20);
  connect(save_, &QAbstractButton::clicked, this, &EditProfileScreen::saveProfile);
  column->addWidget(save_);
  column->addStretch(1);
  // The title and the button were created without text and get it from this callback.
  showAppTexts(this, [this, title](const AppL10n& texts) {
    setAccessibleName(texts.editProfile());
    title->setText(texts.editProfile());
    title->setAccessibleName(title->text());
    save_->setText(texts.saveChanges());
  });
}

EditProfileScreen::~EditProfileScreen() = default;

void EditProfileScreen::saveProfile() {
  // The disabled button stops only clicks; this test also covers direct calls while a save is
  // running.
  if (busy_) return;
  // The texts are copied now, so typing during the request does not change what is sent; "  Ann "
  // goes out as "Ann".
  spawnDetached(save(this, firstName_->text().trimmed(), lastName_->text().trimmed(), username_->text().trimmed()));
}

// Static, with a guarded pointer in place of this, because the page can be destroyed while the
// request is pending.
QCoro::Task<> EditProfileScreen::save(QPointer<EditProfileScreen> screen, QString firstName, QString lastName,
                                      QString username) {
  // QCoro tasks start running at once, so the page still exists here and is busy before
  // saveProfile returns.
  screen->setBusy(true);
  // This copy keeps the API alive through the await even if the page and its own reference are
  // gone.
  const std::shared_ptr<AuthApi> api = screen->api_;
  bool saved = false;
  try {
    co_await api->updateProfile(std::move(firstName), std::move(lastName), std::move(username));
    saved = true;
  } catch (...) {
    // One message whatever went wrong.
  }
  // The null test must come first, since the second test reads a member of the page.
  if (!screen || !screen->navigation_.isShown()) co_return;
  screen->setBusy(false);
  // The page is no longer busy at this point, so the user can correct the fields and save again.
  if (!saved) {
    showErrorSnackBar(screen, AppL10n::of(screen).profileUpdateFailed());
    co_return;
  }
  screen->auth_->add(CheckSessionRequested{});
  showConfirmationSnackBar(screen, AppL10n::of(screen).profileUpdated());
  // Closing comes last because the steps above still use the page.
  screen->router_.pop();
}

// The flag, the spinner and the enabled state change together here, so they cannot drift apart.
void EditProfileScreen::setBusy(bool busy) {
  busy_ = busy;
  save_->setBusy(busy);
  save_->setEnabled(!busy);
}

void EditProfileScreen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_edit_profile_screen.cpp"
