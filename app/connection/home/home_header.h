#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/auth/auth_bloc.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/icon_button.h"

namespace morvane {

// A small round icon button of the header; a tap anywhere in it acts.
class HeaderIconButton final : public toolkit::ui::IconButton {
  Q_OBJECT

 public:
  HeaderIconButton(toolkit::ui::Glyph glyph, const QString& accessibleName, std::function<void()> action,
                   QWidget* parent = nullptr);
};

// The top row: the menu button, the signed-in user's avatar (the shield logo
// until the AuthBloc is Authenticated), "Morvane VPN", and the settings button.
class HomeHeader final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kBadgeSize = 38;

  HomeHeader(std::shared_ptr<AuthBloc> auth, std::function<void()> openDrawer, std::function<void()> openSettings,
             QWidget* parent = nullptr);

  HeaderIconButton* menuButton() const { return menu_; }
  HeaderIconButton* settingsButton() const { return settings_; }
  // The user the avatar shows; none while the shield logo stands there.
  const std::optional<User>& shownUser() const { return user_; }
  QWidget* badge() const { return badge_; }

 private:
  void showAuthState(const AuthState& state);
  void restyle();

  std::shared_ptr<AuthBloc> auth_;
  HeaderIconButton* menu_;
  HeaderIconButton* settings_;
  QWidget* badgeSlot_;
  QWidget* badge_ = nullptr;
  QLabel* title_;
  std::optional<User> user_;
  bool badgeShown_ = false;
  StateSubscription subscription_;
};

}  // namespace morvane
