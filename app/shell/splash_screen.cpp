/*
 * Builds the splash, plays its entrance and starts the session check. The constructor lays out the
 * content, attaches an effect that reads contentOpacity() and contentScale() from entrance_, then
 * listens to the bloc before it starts the timer and the animation. When the timer fires,
 * checkSession() adds an event, and the states that follow go to a SplashRouting copy, which
 * changes the page.
 */
#include "app/shell/splash_screen.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "app/components/shield_logo.h"
#include "app/shell/fade_scale_effect.h"
#include "app/shell/logo_halo.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr double kStartScale = 0.8;
// The scale's curve peaks a little above 1.
constexpr double kLargestScale = 1.05;

}  // namespace

const QColor SplashScreen::kBackground = QColor::fromRgb(0x0F0F1A);
const QColor SplashScreen::kAccent = QColor::fromRgb(0x0EA5E9);

SplashScreen::SplashScreen(std::shared_ptr<AuthBloc> authBloc, toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent),
      authBloc_(std::move(authBloc)),
      navigation_(router, this),
      entrance_(this, kEntranceDuration),
      content_(new QWidget(this)) {
  setAccessibleName(QStringLiteral("Morvane VPN"));

  auto* halo = new LogoHalo(new ShieldLogo(kLogoSize), kLogoSize, kAccent, content_);
  title_ = centredLabel(QStringLiteral("Morvane VPN"), content_);
  tagline_ = centredLabel(QStringLiteral("Intelligent. Secure. Invisible."), content_);
  auto* spinner = new toolkit::ui::CircularProgress(content_);
  spinner->setColour(kAccent);
  spinner->setStrokeWidth(2.5);
  spinner->setFixedSize(24, 24);
  spinner->setAccessibleName(QStringLiteral("Loading"));

  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(24, 24, 24, 24);
  // With no default spacing, the addSpacing() calls alone set the gaps.
  column->setSpacing(0);
  column->addWidget(halo, 0, Qt::AlignHCenter);
  column->addSpacing(32);
  column->addWidget(title_);
  column->addSpacing(8);
  column->addWidget(tagline_);
  column->addSpacing(40);
  column->addWidget(spinner, 0, Qt::AlignHCenter);

  auto* outer = new QVBoxLayout(this);
  outer->addStretch();
  outer->addWidget(content_);
  outer->addStretch();

  // The effect gets both values through the callbacks, so the frame signal only has to request a
  // repaint. kLargestScale has to stay above the highest value contentScale() returns.
  auto* effect = new FadeScaleEffect([this] { return contentOpacity(); }, [this] { return contentScale(); },
                                     kLargestScale, content_);
  content_->setGraphicsEffect(effect);
  connect(&entrance_, &toolkit::ui::AnimationController::frame, effect, &QGraphicsEffect::update);
  // Once still, the content draws itself again.
  connect(&entrance_, &toolkit::ui::AnimationController::finished, content_,
          [this] { content_->setGraphicsEffect(nullptr); });

  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();

  // The listener captures the routing by value and not `this`, so a reaction still waiting on a
  // setting does not depend on the splash object.
  const SplashRouting routing(authBloc_, navigation_);
  authChanges_ = authBloc_->listen([routing](const AuthState& state) { spawnDetached(routing.react(state)); });

  sessionCheck_.setSingleShot(true);
  sessionCheck_.setInterval(kSessionCheckDelay);
  connect(&sessionCheck_, &QTimer::timeout, this, &SplashScreen::checkSession);
  sessionCheck_.start();
  entrance_.forward();
}

double SplashScreen::contentOpacity() const { return toolkit::ui::curves::easeOut.transform(entrance_.value()); }

double SplashScreen::contentScale() const {
  return kStartScale + (1 - kStartScale) * toolkit::ui::curves::easeOutBack.transform(entrance_.value());
}

void SplashScreen::checkSession() {
  if (navigation_.isShown()) authBloc_->add(CheckSessionRequested{});
}

// Only the text roles come from the theme; the colours are fixed, because paintEvent() fills the
// same dark kBackground under any theme.
void SplashScreen::restyle() {
  const toolkit::ui::TextRoles& text = toolkit::ui::themeOf(this).text;
  toolkit::ui::TextStyle title = text.headlineMedium;
  title.weight = 700;
  styleLabel(title_, title, Qt::white);
  styleLabel(tagline_, text.bodyLarge, QColor::fromRgb(0x94A3B8));
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
}

}  // namespace morvane

#include "moc_splash_screen.cpp"
