/*
 * Builds the speed test page and keeps it in step with its session. A ticker moves the session on
 * by one frame and then calls refresh(), which copies the state and the two animation values into
 * the child views; the session's redraw callback does the same for changes made by a run and also
 * repaints the page. Taps on the gauge or the again button reach the session through start(), and
 * the result comes back by that same path. The page paints its own background and the blurred
 * patches behind the glass panes, and layOut() places the children by hand on each resize.
 */
#include "app/speedtest/speed_test_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "app/components/focusable_tap_target.h"
#include "app/connection/home/home_text.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/glow_blobs_painter.h"
#include "app/speedtest/speed_again_button.h"
#include "app/speedtest/speed_chart_view.h"
#include "app/speedtest/speed_gauge_view.h"
#include "app/speedtest/speed_live_strip.h"
#include "app/speedtest/speed_results_card.h"
#include "app/speedtest/speed_test_colours.h"
#include "app/speedtest/speed_test_text.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kBackArrow{0xe5c4};
constexpr int kTitleHeight = 56;
constexpr int kSide = 20;
constexpr int kSummaryHeight = 44;
// Measured from the card to the button's disc, not to the edge of the button's widget.
constexpr int kCardGap = 30;

// The endpoints are read once, so the measurements and the resolver address come from the same
// configuration.
std::shared_ptr<SpeedTestSession> networkSession() {
  const SpeedTestEndpoints endpoints = SpeedTestEndpoints::configured();
  return SpeedTestSession::create(std::make_unique<NetworkSpeedMeasurements>(endpoints), endpoints.resolverAddress);
}

QLabel* whiteLabel(const QString& text, const QFont& font, double opacity, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, speed_colours::white(opacity));
  label->setPalette(palette);
  return label;
}

}  // namespace

// A null session is replaced by a network one, so session_ is set from here on.
SpeedTestScreen::SpeedTestScreen(toolkit::ui::Router& router, std::shared_ptr<SpeedTestSession> session,
                                 QWidget* parent)
    : QWidget(parent),
      session_(session ? std::move(session) : networkSession()),
      pulse_(this, kPulsePeriod),
      spin_(this, kSpinPeriod),
      ticker_(this, [this] {
        session_->frame();
        refresh();
      }) {
  titleBar_ = new QWidget(this);
  auto* title = new QHBoxLayout(titleBar_);
  title->setContentsMargins(8, 8, 8, 0);
  back_ = new toolkit::ui::IconButton(kBackArrow, QStringLiteral("Back"), titleBar_);
  back_->setMirroredInRightToLeft(true);
  back_->setColour(Qt::white);
  // Guards the click against a router that was destroyed before this page.
  QPointer<toolkit::ui::Router> pops(&router);
  connect(back_, &QAbstractButton::clicked, this, [pops] {
    if (pops) pops->pop();
  });
  title->addWidget(back_);
  // Left empty here; the showAppTexts callback below fills it in.
  QLabel* heading = whiteLabel({}, homeFont(this, toolkit::ui::fonts::inter, 18, 600), 1, titleBar_);
  title->addWidget(heading, 1);
  // Balances the back arrow so the title sits in the middle.
  title->addSpacing(back_->sizeHint().width());

  strip_ = new SpeedLiveStrip(this);
  gauge_ = new SpeedGaugeView;
  // The tap callbacks hold the session weakly, so they do not prolong its life; a tap after it has
  // gone does nothing.
  const std::weak_ptr<SpeedTestSession> runs = session_;
  gaugeTarget_ = new FocusableTapTarget(gauge_, [runs] {
    const auto session = runs.lock();
    // The gauge stays visible during a run, so taps in any phase but idle are dropped here.
    if (session && session->state().phase == SpeedTestPhase::idle) session->start();
  }, false, 12, this);
  card_ = new SpeedResultsCard(this);
  again_ = new SpeedAgainButton;
  againTarget_ = new FocusableTapTarget(again_, [runs] {
    // Needs no phase check: the button shows only in the done phase, and start() refuses while a
    // run is on.
    if (const auto session = runs.lock()) session->start();
  }, false, SpeedAgainButton::kSide / 2.0, this);
  chart_ = new SpeedChartView(this);
  summary_ = whiteLabel({}, homeFont(this, toolkit::ui::fonts::inter, 11), 0.3, this);

  // Captures a bare this. A run can outlive the page, so the destructor has to clear this callback
  // through close().
  session_->setRedraw([this] {
    refresh();
    update();
  });
  pulse_.repeat(true);
  spin_.repeat();
  // Each tick calls refresh(), which uses all the child views, so the ticker starts after they
  // have been made.
  ticker_.start();
  showAppTexts(this, [this, heading](const AppL10n& texts) {
    setAccessibleName(texts.speedTest());
    heading->setText(texts.speedTest());
    // The summary line is built from the texts too, and refresh() is what rebuilds it.
    refresh();
  });
}

SpeedTestScreen::~SpeedTestScreen() { session_->close(); }

// Safe to repeat at any time, as it only reads the session and passes values on.
void SpeedTestScreen::refresh() {
  const SpeedTestState& state = session_->state();
  const bool done = state.phase == SpeedTestPhase::done;
  // Two sets of views swap places: strip, chart and gauge until the run is done, card and again
  // button afterwards.
  strip_->setVisible(!done);
  chart_->setVisible(!done);
  gaugeTarget_->setVisible(!done);
  card_->setVisible(done);
  againTarget_->setVisible(done);

  strip_->setResults(state.downloadMbps, state.uploadMbps, state.pingMs);
  card_->setResults(state.downloadMbps, state.uploadMbps, state.pingMs);
  gauge_->setLook({state.phase, state.displayedMbps, pulse_.value(), spin_.value(), state.particles});
  again_->setPulse(pulse_.value());
  const auto [first, second] = speed_colours::ofPhase(state.phase);
  // This runs on every frame, so the chart gets a new painter only when its samples or the phase's
  // first colour have changed.
  if (chart_->painter().samples != state.history || chart_->painter().first != first) {
    chart_->setPainter({state.history, first, second});
  }
  summary_->setText(speedSummaryLine(AppL10n::of(this), state.jitterMs, state.lossPercent));
  summary_->setAccessibleName(summary_->text());
}

// Qt paints a parent before its children, so what is drawn here ends up beneath the panes.
void SpeedTestScreen::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  painter.fillRect(rect(), speed_colours::background);
  painter.setRenderHint(QPainter::Antialiasing);
  GlowBlobsPainter blobs{spin_.value(), speed_colours::ofPhase(session_->state().phase).first};
  blobs.paint(painter, size());
  // Under each pane's glass the same background, blurred; the pane paints
  // the glass itself over it.
  blobs.blurSigma = kFrostSigma;
  // Skips a hidden pane. The glass path is in the pane's own coordinates and is moved into the
  // page's; the blobs are still painted at the page's full size, so the blurred ones line up with
  // the sharp ones around the glass.
  const auto frost = [&](const QWidget* pane, const QPainterPath& glass) {
    if (!pane->isVisibleTo(this)) return;
    painter.save();
    painter.setClipPath(glass.translated(pane->mapTo(this, QPoint())));
    painter.fillRect(rect(), speed_colours::background);
    blobs.paint(painter, size());
    painter.restore();
  };
  frost(strip_, strip_->glass());
  frost(card_, card_->glass());
}

void SpeedTestScreen::resizeEvent(QResizeEvent*) { layOut(); }

// The order matters: the chart sits on the summary, and the gauge is centred between the strip and
// the chart, so those need their geometry first.
void SpeedTestScreen::layOut() {
  titleBar_->setGeometry(0, 0, width(), kTitleHeight);
  strip_->setGeometry(kSide, kTitleHeight + 12, width() - 2 * kSide, SpeedLiveStrip::kHeight);
  summary_->setGeometry(0, height() - kSummaryHeight, width(), kSummaryHeight);
  chart_->setGeometry(0, summary_->y() - SpeedChartView::kHeight, width(), SpeedChartView::kHeight);

  // QRect::bottom() is the last row inside the rectangle, hence the 1 to reach the first free row.
  const int top = strip_->geometry().bottom() + 1;
  const QRect centre(0, top, width(), chart_->y() - top);
  const QSize gauge = gaugeTarget_->sizeHint();
  gaugeTarget_->setGeometry(QRect(QPoint(centre.center().x() - gauge.width() / 2, centre.center().y() - gauge.height() / 2),
                                  gauge));

  // In the done phase the card and the button share the whole middle.
  const QRect middle(0, kTitleHeight, width(), summary_->y() - kTitleHeight);
  const QSize again = againTarget_->sizeHint();
  // The button's widget holds its glow round the disc.
  const int gap = kCardGap - SpeedAgainButton::kGlow;
  // Card, gap and button are centred as one block. The card keeps its own size and is only moved.
  const int stack = card_->height() + gap + again.height();
  const int cardTop = middle.center().y() - stack / 2;
  card_->move(middle.center().x() - card_->width() / 2, cardTop);
  againTarget_->setGeometry(
      QRect(QPoint(middle.center().x() - again.width() / 2, cardTop + card_->height() + gap), again));
}

}  // namespace morvane

#include "moc_speed_test_screen.cpp"
