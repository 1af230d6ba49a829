/*
 * Turns the connection's state into the home screen's connect button, logo, caption, status and
 * line. showState filters out states of the same kind and passes the rest to build, which derives
 * one look and applies it to every child widget. A change of language runs build again on the
 * stored state, while a change of theme only restyles the line. Taps go the other way, as events
 * added to the connection. The logo's opacity is the one animated value, worked out from two end
 * points and the controller's progress.
 */
#include "app/connection/home/connect_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/brand_logo.h"
#include "app/components/centred_label.h"
#include "app/connection/home/connection_timer_text.h"
#include "app/connection/home/status_label.h"
#include "app/connection/visuals/circular_label_painter.h"
#include "app/connection/visuals/connect_button.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

ConnectSection::ConnectSection(std::shared_ptr<ConnectionBloc> connection, QWidget* parent)
    : QWidget(parent), connection_(std::move(connection)), logoFade_(this, kLogoFade) {
  // The button lies under the square, on a canvas wider than it for the
  // ripples; the square only places the logo and the caption over it.
  button_ = new ConnectButton(this);
  // Created after the button, so it is stacked above it. Being transparent for mouse events, it
  // lets taps through to the button.
  square_ = new QWidget(this);
  square_->setFixedSize(kSquare, kSquare);
  square_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The button is in no layout, so the filter moves it whenever the layout moves the square.
  square_->installEventFilter(this);
  logo_ = new BrandLogo(kLogoSize, square_);
  logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const QSize logoSize = logo_->sizeHint();
  logo_->setGeometry((kSquare - logoSize.width()) / 2, (kSquare - logoSize.height()) / 2, logoSize.width(),
                     logoSize.height());
  logo_->setOpacity(logoTo_);
  caption_ = new RingCaption(square_);
  caption_->setGeometry(0, 0, kSquare, kSquare);

  status_ = new StatusLabel(this);
  lineRow_ = new QWidget(this);
  auto* lineLayout = new QHBoxLayout(lineRow_);
  lineLayout->setContentsMargins(0, 0, 0, 0);
  line_ = centredLabel(QString(), lineRow_);
  lineLayout->addWidget(line_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(square_, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  column->addWidget(status_);
  column->addSpacing(6);
  column->addWidget(lineRow_);

  connect(&logoFade_, &toolkit::ui::AnimationController::frame, this,
          [this] { logo_->setOpacity(fadedLogoOpacity()); });
  connect(&CurrentAppL10n::instance(), &CurrentAppL10n::changed, this, [this] {
    // Before the first state there is nothing to build, and build dereferences shown_.
    if (shown_) build();
  });
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();
}

void ConnectSection::showState(const VpnState& state) {
  // A state of the same kind is dropped, not stored, so shown_ keeps the first state of that kind
  // and a later rebuild uses its values.
  if (shown_ && !isOtherKind(*shown_, state)) return;
  shown_ = state;
  build();
}

bool ConnectSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == square_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    const int reach = ConnectButton::kReach;
    // The button extends beyond the square by kReach on each side, so its width is 312 + 2 *
    // kReach and both share one centre.
    button_->setGeometry(square_->geometry().adjusted(-reach, -reach, reach, reach));
  }
  return QWidget::eventFilter(watched, event);
}

double ConnectSection::logoOpacity() const { return logo_->opacity(); }

// Linear between the end points: from 0.6 to 1.0 at progress 0.25 gives 0.7.
double ConnectSection::fadedLogoOpacity() const { return logoFrom_ + (logoTo_ - logoFrom_) * logoFade_.value(); }

void ConnectSection::build() {
  const bool first = !built_;
  built_ = true;
  look_ = connectSectionLook(*shown_, CurrentAppL10n::instance().texts());
  button_->setState(look_.connected, look_.busy(), look_.colour);
  switch (look_.tap) {
    case ConnectTap::Connect:
      // The handler holds its own share of the connection, so it does not depend on this section's
      // members.
      button_->setOnTap([connection = connection_] { connection->add(ConnectRequested{}); });
      break;
    case ConnectTap::Disconnect:
      button_->setOnTap([connection = connection_] { connection->add(DisconnectRequested{}); });
      break;
    case ConnectTap::Nothing:
      button_->setOnTap(nullptr);
      break;
  }
  button_->setAccessibleName(look_.buttonName);
  button_->setAccessibleDescription(look_.status);

  // The first look appears without a fade: with equal end points the opacity is the same at any
  // progress.
  if (first) {
    logoFrom_ = logoTo_ = look_.logoOpacity;
    logoFade_.setValue(1);
  } else if (look_.logoOpacity != logoTo_) {
    // A new fade starts from the opacity drawn now, so this must be read before logoTo_ and the
    // progress change. If a fade from 0.6 to 1.0 is interrupted halfway, the next one starts at
    // 0.8 and the logo does not jump.
    logoFrom_ = fadedLogoOpacity();
    logoTo_ = look_.logoOpacity;
    logoFade_.setValue(0);
    logoFade_.forward();
  }
  logo_->setOpacity(fadedLogoOpacity());

  caption_->setCaption(look_.caption, look_.colour);
  status_->setText(look_.statusLabel, look_.colour);

  // The timer takes its start time only in its constructor, so each build replaces it. Deleting it
  // also takes it out of the row's layout, and deleting null is harmless.
  delete timer_;
  timer_ = nullptr;
  if (look_.connected) {
    // The text line is hidden, not deleted, because restyle and later builds still use it.
    line_->hide();
    timer_ = new ConnectionTimerText(look_.timerStart, lineRow_);
    lineRow_->layout()->addWidget(timer_);
    timer_->show();
  } else {
    line_->setText(look_.line);
    line_->show();
  }
}

void ConnectSection::restyle() {
  styleLabel(line_, toolkit::ui::themeOf(this).text.bodyMedium, AppColors::of(this).textSecondary);
}

RingCaption::RingCaption(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingCaption::setCaption(std::optional<QString> text, const QColor& colour) {
  text_ = std::move(text);
  colour_ = colour;
  update();
}

void RingCaption::paintEvent(QPaintEvent*) {
  // Some looks may carry no caption; the widget then stays in place and draws nothing.
  if (!text_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  CircularLabelPainter{*text_, colour_, ConnectSection::kCaptionRadius}.paint(painter, QSizeF(size()));
}

}  // namespace morvane

#include "moc_connect_section.cpp"
