#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/connection/tv/tv_home_look.h"
#include "toolkit/ui/animation/animation_controller.h"

class QLabel;

namespace morvane {

class FocusableCard;
class PowerButton;

// A title that cross-fades from the one before it over 300 ms.
class FadingTitle final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kFade{300};

  explicit FadingTitle(QWidget* parent = nullptr);

  void setTitle(const QString& title, const QColor& colour);
  QString title() const { return title_; }
  QColor colour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QColor colour_;
  QString previous_;
  QColor previousColour_;
  toolkit::ui::AnimationController fade_;
};

// The TV home's left card: the location pill while connected, the power
// button (which holds the focus when the screen opens), the status title and
// the line under it.
class StatusCard final : public QWidget {
  Q_OBJECT

 public:
  StatusCard(std::function<void(PowerAction)> onPower, QWidget* parent = nullptr);

  void showState(const VpnState& state, const QDateTime& now = QDateTime::currentDateTime());

  FocusableCard* powerCard() const { return powerCard_; }
  PowerButton* powerButton() const { return power_; }
  const TvStatusLook& look() const { return look_; }
  // The pill's text, none while it is hidden.
  std::optional<QString> pillText() const;
  FadingTitle* title() const { return title_; }
  QString line() const;

 private:
  std::function<void(PowerAction)> onPower_;
  TvStatusLook look_;
  QWidget* pill_;
  QLabel* pillLabel_;
  PowerButton* power_;
  FocusableCard* powerCard_;
  FadingTitle* title_;
  QLabel* line_;
};

}  // namespace morvane
