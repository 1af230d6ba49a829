#pragma once

#include <QLabel>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "app/connection/connection_bloc.h"
#include "app/connection/home/home_look.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

class BrandLogo;
class ConnectButton;
class ConnectionTimerText;
class RingCaption;
class StatusLabel;

// The connect button in its 312 x 312 square with the brand logo and the
// caption round the ring (its ripples reach beyond the square: the section's
// contents margins should leave them room), then the status label and the line under it. It is
// built again only when the state becomes another kind of state; a tap adds
// ConnectRequested or DisconnectRequested to the connection.
class ConnectSection final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSquare = 312;
  static constexpr double kLogoSize = 188;
  static constexpr double kCaptionRadius = 136;
  static constexpr std::chrono::milliseconds kLogoFade{400};

  explicit ConnectSection(std::shared_ptr<ConnectionBloc> connection, QWidget* parent = nullptr);

  void showState(const VpnState& state);

  const ConnectSectionLook& look() const { return look_; }
  ConnectButton* button() const { return button_; }
  StatusLabel* statusLabel() const { return status_; }
  RingCaption* caption() const { return caption_; }
  // The line under the label: the timer while connected, else the text.
  ConnectionTimerText* timerText() const { return timer_; }
  QLabel* lineText() const { return line_; }
  // The opacity the logo is drawn at.
  double logoOpacity() const;
  const toolkit::ui::AnimationController& logoFade() const { return logoFade_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void restyle();
  double fadedLogoOpacity() const;

  std::shared_ptr<ConnectionBloc> connection_;
  std::optional<VpnState> shown_;
  bool built_ = false;
  ConnectSectionLook look_;
  ConnectButton* button_;
  QWidget* square_;
  BrandLogo* logo_;
  RingCaption* caption_;
  StatusLabel* status_;
  QLabel* line_;
  ConnectionTimerText* timer_ = nullptr;
  QWidget* lineRow_;
  double logoFrom_ = 0.6;
  double logoTo_ = 0.6;
  toolkit::ui::AnimationController logoFade_;
};

// The caption laid round the ring, over the whole square; it takes no taps.
class RingCaption final : public QWidget {
 public:
  explicit RingCaption(QWidget* parent = nullptr);

  void setCaption(std::optional<QString> text, const QColor& colour);
  std::optional<QString> text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> text_;
  QColor colour_;
};

}  // namespace morvane
