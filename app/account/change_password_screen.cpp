/*
 * Builds the password change form and ties it to the settings bloc. The constructor lays out the
 * fields, registers them with the form, fills in the texts and then follows the bloc's state.
 * Submitting validates the form and starts the change without waiting for its result. The outcome
 * comes back as a state, which is compared with the last one shown to decide on a snack bar and on
 * closing the screen.
 */
#include "app/account/change_password_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/account/change_password_checks.h"
#include "app/auth/sign_in_layout.h"
#include "app/auth/sign_in_validators.h"
#include "app/components/app_text_field.h"
#include "app/components/component_colours.h"
#include "app/components/glyph_badge.h"
#include "app/components/status_snack_bars.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_top_bar.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

namespace glyph {
inline constexpr toolkit::ui::Glyph lock{0xe897};
inline constexpr toolkit::ui::Glyph lockOpen{0xe898};
inline constexpr toolkit::ui::Glyph info{0xe88e};
}  // namespace glyph

// The info glyph beside the password rule; `hint` is set to its label.
QWidget* hintRow(QLabel*& hint, QWidget* page) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(4, 6, 4, 10);
  line->setSpacing(8);
  line->addWidget(new GlyphMark(glyph::info, 16, component_colours::accent, false, row), 0, Qt::AlignTop);
  hint = subtitleLabel(QString(), page);
  hint->setParent(row);
  hint->setWordWrap(true);
  line->addWidget(hint, 1);
  return row;
}

}  // namespace

ChangePasswordScreen::ChangePasswordScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router,
                                           QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), router_(router), navigation_(router, this) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* title = toolkit::ui::plainLabel(QString());
  page->addWidget(settingsTopBar(title, router_, this));
  QVBoxLayout* column = scrollingColumn(this);
  // The widget that holds the scrolling column; it is the parent given to the form's widgets, so
  // they belong to the scrolled content and not to the screen directly.
  QWidget* content = column->parentWidget();

  column->addWidget(new GlyphBadge({.glyph = glyph::lock, .glyphSize = 56, .colour = component_colours::accent},
                                   content),
                    0, Qt::AlignHCenter);
  column->addSpacing(16);
  QLabel* heading = titleLabel(QString(), content);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  column->addSpacing(8);
  QLabel* explanation = subtitleLabel(QStringLiteral("Choose a strong password to keep your account secure."), content);
  explanation->setAlignment(Qt::AlignCenter);
  explanation->setWordWrap(true);
  column->addWidget(explanation);
  column->addSpacing(28);

  current_ = new AppTextField({.obscure = true,
                               .validator = [this](const QString& t) { return validateCurrentPassword(AppL10n::of(this), t); },
                               .prefixIcon = glyph::lock},
                              content);
  // The validator reads current_ when it runs, not when it is built, so it compares against what
  // the current field holds at that moment. The confirmation does the same with new_.
  new_ = new AppTextField({.obscure = true,
                           .validator =
                               [this](const QString& t) {
                                 return validateChangedPassword(AppL10n::of(this), t, current_->text());
                               },
                           .prefixIcon = glyph::lockOpen},
                          content);
  // Submitting from this field calls submit() directly, without going through the button, so
  // disabling the button does not stop it.
  confirm_ = new AppTextField({.obscure = true,
                               .validator =
                                   [this](const QString& t) {
                                     return validateConfirmation(AppL10n::of(this), t, new_->text());
                                   },
                               .inputAction = AppTextField::InputAction::Done,
                               .onSubmitted = [this] { submit(); },
                               .prefixIcon = glyph::lock},
                              content);
  for (AppTextField* field : {current_, new_, confirm_}) form_.addField(field);
  column->addWidget(current_);
  column->addSpacing(14);
  column->addWidget(new_);
  QLabel* hint = nullptr;
  column->addWidget(hintRow(hint, content));
  column->addWidget(confirm_);
  column->addSpacing(28);
  update_ = new toolkit::ui::FilledButton(QString(), content);
  update_->setSpinnerSize(20);
  connect(update_, &QAbstractButton::clicked, this, &ChangePasswordScreen::submit);
  column->addWidget(update_);
  column->addStretch(1);
  // The labels above were created empty and get their words here. The lambda copies the hint
  // pointer, so hintRow must have set it before this call.
  showAppTexts(this, [this, title, heading, hint](const AppL10n& texts) {
    setAccessibleName(texts.changePassword());
    title->setText(texts.changePassword());
    title->setAccessibleName(title->text());
    heading->setText(texts.updateYourPassword());
    current_->setLabel(texts.currentPassword());
    new_->setLabel(texts.newPassword());
    confirm_->setLabel(texts.confirmNewPassword());
    hint->setText(texts.passwordRuleHint());
    update_->setText(texts.updatePassword());
  });

  // Applies the present state before listening, so a save already under way shows the button busy
  // from the start.
  showState(bloc_->state());
  subscription_ = bloc_->listen([this](const SettingsState& state) { showState(state); });
}

ChangePasswordScreen::~ChangePasswordScreen() = default;

void ChangePasswordScreen::submit() {
  // Keeps a second request from starting while one is saving, which the confirmation field could
  // otherwise trigger.
  if (bloc_->state().status == SettingsStatus::saving) return;
  if (!form_.validate()) return;
  // The confirmation is only compared, never sent. Nothing is awaited here; showState reports the
  // result.
  spawnDetached(bloc_->changePassword(current_->text(), new_->text()));
}

void ChangePasswordScreen::showState(const SettingsState& state) {
  const bool saving = state.status == SettingsStatus::saving;
  update_->setBusy(saving);
  update_->setEnabled(!saving);
  // Success and error count only when they are new compared with the last state, so a later state
  // that still carries the same result shows no second snack bar. The same error text appears
  // again only if a state without it came in between.
  const bool succeeded = state.success && !shown_.success;
  const bool failed = state.error && state.error != shown_.error;
  // Stored only after both comparisons, which need the previous state.
  shown_ = state;
  if (succeeded) {
    // The pop that follows is queued with the screen as its context, so Qt drops it if the screen
    // is destroyed first. Whether the screen is still shown is checked when the call runs, so that
    // another page is not popped in its place.
    showConfirmationSnackBar(this, AppL10n::of(this).passwordChanged());
    // After the holder has delivered this state: the pop closes it.
    QMetaObject::invokeMethod(
        this, [this] { if (navigation_.isShown()) router_.pop(); }, Qt::QueuedConnection);
  } else if (failed) {
    showErrorSnackBar(this, *state.error);
  }
}

void ChangePasswordScreen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_change_password_screen.cpp"
