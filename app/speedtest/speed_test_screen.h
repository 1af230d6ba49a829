#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/speedtest/speed_test_session.h"
#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/animation/ticker.h"

namespace toolkit::ui {
class IconButton;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class FocusableTapTarget;
class SpeedAgainButton;
class SpeedChartView;
class SpeedGaugeView;
class SpeedLiveStrip;
class SpeedResultsCard;

// The speed test: the live strip of finished results, the gauge (a tap
// starts a run while idle), the phase's chart and the summary line; once a
// run is done, the results card and the again button in the gauge's place.
// Closing it leaves a running run to end on its own, drawing nothing.
class SpeedTestScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kPulsePeriod{2200};
  static constexpr std::chrono::milliseconds kSpinPeriod{16'000};
  // How far the frosted glass blurs what lies behind it.
  static constexpr double kFrostSigma = 20;

  // Without a session, one over the network to the configured endpoints.
  explicit SpeedTestScreen(toolkit::ui::Router& router, std::shared_ptr<SpeedTestSession> session = {},
                           QWidget* parent = nullptr);
  ~SpeedTestScreen() override;

  const std::shared_ptr<SpeedTestSession>& session() const { return session_; }
  toolkit::ui::IconButton* backButton() const { return back_; }
  SpeedLiveStrip* liveStrip() const { return strip_; }
  FocusableTapTarget* gaugeTarget() const { return gaugeTarget_; }
  SpeedGaugeView* gauge() const { return gauge_; }
  SpeedChartView* chart() const { return chart_; }
  SpeedResultsCard* resultsCard() const { return card_; }
  FocusableTapTarget* againTarget() const { return againTarget_; }
  QLabel* summary() const { return summary_; }
  // How many times the screen has drawn itself.
  int paintCount() const { return paints_; }

  // Shows the session's state now.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();

  std::shared_ptr<SpeedTestSession> session_;
  toolkit::ui::AnimationController pulse_;
  toolkit::ui::AnimationController spin_;
  toolkit::ui::Ticker ticker_;
  QWidget* titleBar_;
  toolkit::ui::IconButton* back_;
  SpeedLiveStrip* strip_;
  SpeedGaugeView* gauge_;
  FocusableTapTarget* gaugeTarget_;
  SpeedResultsCard* card_;
  SpeedAgainButton* again_;
  FocusableTapTarget* againTarget_;
  SpeedChartView* chart_;
  QLabel* summary_;
  int paints_ = 0;
};

}  // namespace morvane
