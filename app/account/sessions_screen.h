#pragma once

#include "app/account/account_list_page.h"

namespace toolkit::ui {
class TextButton;
}

namespace morvane {

// "/settings/sessions": the account's signed-in sessions. Another session
// ends at a tap on its button; "Sign Out All", shown while there is more than
// one, ends them all after the dialog says yes.
class SessionsScreen final : public AccountListPage {
  Q_OBJECT

 public:
  SessionsScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, QWidget* parent = nullptr);

  toolkit::ui::TextButton* signOutAllButton() const { return signOutAll_; }

 protected:
  Items itemsOf(const SettingsState& state) override;

 private:
  toolkit::ui::TextButton* signOutAll_;
};

}  // namespace morvane
