#pragma once

#include <QWidget>
#include <optional>

#include "app/auth/user.h"

namespace morvane {

class UserAvatar;

// The top of the side drawer: with a signed-in user their avatar, display
// name and e-mail address (each on one line, cut with an ellipsis); without
// one an empty space 40 high.
class DrawerHeader final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAvatarSize = 52;
  static constexpr int kEmptyHeight = 40;

  explicit DrawerHeader(QWidget* parent = nullptr);

  void setUser(const std::optional<User>& user);
  const std::optional<User>& user() const { return user_; }
  QString shownName() const { return name_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeAvatar();
  QRectF textArea() const;

  std::optional<User> user_;
  QString name_;
  UserAvatar* avatar_ = nullptr;
};

}  // namespace morvane
