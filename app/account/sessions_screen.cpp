/*
 * Fills the shared account list page with a card for each session in the settings state and sends
 * sign-out requests back to the SettingsBloc. The work runs in detached tasks, which hold the bloc
 * by shared pointer and so can outlast the page.
 */
#include "app/account/sessions_screen.h"

#include <QPointer>

#include "app/account/account_dialogs.h"
#include "app/account/account_empty_view.h"
#include "app/account/account_texts.h"
#include "app/account/session_card.h"
#include "app/components/component_colours.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/ui/controls/text_button.h"

namespace morvane {
namespace {

// Both parameters are held by value in the coroutine: the bloc stays alive while the dialog is
// open, and the QPointer turns null if the page is destroyed.
QCoro::Task<> signOutOthersAfterYes(QPointer<QWidget> screen, std::shared_ptr<SettingsBloc> bloc) {
  const bool yes = co_await showSignOutOthersDialog(screen);
  if (yes) co_await bloc->signOutOtherSessions();
}

toolkit::ui::TextButton* makeSignOutAllButton() {
  auto* button = new toolkit::ui::TextButton;
  button->setColour(component_colours::danger);
  showAppTexts(button, [button](const AppL10n& texts) { button->setText(texts.signOutAll()); });
  return button;
}

}  // namespace

SessionsScreen::SessionsScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, QWidget* parent)
    : AccountListPage(std::move(bloc), router, &AppL10n::activeSessions,
                      new AccountEmptyView({}, &AppL10n::noActiveSessions), makeSignOutAllButton(), parent),
      signOutAll_(static_cast<toolkit::ui::TextButton*>(action())) {
  // `this->bloc()` is spelled out because the constructor's parameter of that name, already moved
  // from, hides the method.
  connect(signOutAll_, &QAbstractButton::clicked, this,
          [this] { spawnDetached(signOutOthersAfterYes(this, this->bloc())); });
  // Comes after signOutAll_ is set, because itemsOf dereferences it.
  follow();
}

AccountListPage::Items SessionsScreen::itemsOf(const SettingsState& state) {
  signOutAll_->setVisible(state.sessions.size() > 1);
  Items items{.count = qsizetype(state.sessions.size()),
              .countLine = sessionCountLine(qsizetype(state.sessions.size()))};
  for (const Session& session : state.sessions) {
    // The callback copies the id, so it does not depend on `state` after this call.
    items.cards.push_back(new SessionCard(session, [bloc = bloc(), id = session.id] {
      spawnDetached(bloc->revokeSession(id));
    }));
    items.ids.push_back(session.id);
  }
  return items;
}

}  // namespace morvane

#include "moc_sessions_screen.cpp"
