#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/auth/user.h"
#include "app/shell/page_navigation.h"

namespace toolkit::ui {
class FilledButton;
class Router;
class TextField;
}  // namespace toolkit::ui

namespace morvane {

class AuthApi;
class AuthBloc;

// The profile editor the drawer opens: the user's avatar and address, and
// their first name, last name and user name to change. A saved change
// closes the page and has the drawer's session fetch the user again.
class EditProfileScreen final : public QWidget {
  Q_OBJECT

 public:
  EditProfileScreen(const User& user, std::shared_ptr<AuthBloc> auth, std::shared_ptr<AuthApi> api,
                    toolkit::ui::Router& router, QWidget* parent = nullptr);
  ~EditProfileScreen() override;

  toolkit::ui::TextField* firstNameField() const { return firstName_; }
  toolkit::ui::TextField* lastNameField() const { return lastName_; }
  toolkit::ui::TextField* usernameField() const { return username_; }
  toolkit::ui::FilledButton* saveButton() const { return save_; }
  bool isBusy() const { return busy_; }

  // Sends the three names trimmed (an empty user name is left out); results
  // that arrive after the page closed are dropped.
  void saveProfile();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<> save(QPointer<EditProfileScreen> screen, QString firstName, QString lastName, QString username);
  void setBusy(bool busy);

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<AuthApi> api_;
  toolkit::ui::Router& router_;
  PageNavigation navigation_;
  toolkit::ui::TextField* firstName_ = nullptr;
  toolkit::ui::TextField* lastName_ = nullptr;
  toolkit::ui::TextField* username_ = nullptr;
  toolkit::ui::FilledButton* save_;
  bool busy_ = false;
};

}  // namespace morvane
