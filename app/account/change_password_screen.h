#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/settings/settings_state.h"
#include "app/shell/page_navigation.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/form.h"

namespace toolkit::ui {
class FilledButton;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class AppTextField;
class SettingsBloc;

// "/change-password": the current password, a new one and its confirmation,
// checked together on submit. A success shows the green snack bar and
// closes the screen; a refusal shows the backend's message in red and keeps
// the form as typed.
class ChangePasswordScreen final : public QWidget {
  Q_OBJECT

 public:
  ChangePasswordScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, QWidget* parent = nullptr);
  ~ChangePasswordScreen() override;

  AppTextField* currentField() const { return current_; }
  AppTextField* newField() const { return new_; }
  AppTextField* confirmField() const { return confirm_; }
  toolkit::ui::FilledButton* updateButton() const { return update_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void submit();
  void showState(const SettingsState& state);

  std::shared_ptr<SettingsBloc> bloc_;
  toolkit::ui::Router& router_;
  PageNavigation navigation_;
  toolkit::ui::Form form_;
  AppTextField* current_;
  AppTextField* new_;
  AppTextField* confirm_;
  toolkit::ui::FilledButton* update_;
  SettingsState shown_;
  StateSubscription subscription_;
};

}  // namespace morvane
