#pragma once

#include <QImage>
#include <QWidget>

#include "app/auth/user.h"
#include "app/components/logo_image.h"

namespace morvane {

// The user's round avatar at a size in logical pixels: the logo picture when
// the build ships one, else the user's initials on their own colour.
// Accessible as a graphic named by the display name (the address when that
// is empty).
class UserAvatar final : public QWidget {
  Q_OBJECT

 public:
  UserAvatar(const User& user, double size, QWidget* parent = nullptr);
  // With the picture given (a null image: none), for tests.
  UserAvatar(const User& user, double size, QImage logo, QWidget* parent = nullptr);

  QString initials() const { return initials_; }
  QColor colour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  QImage logo_;
  QString initials_;
  QColor colour_;
};

}  // namespace morvane
