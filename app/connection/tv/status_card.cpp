/*
 * Shows a VPN state as a column of pill, power button, title and status line. States come in
 * through showState, which works out a look, stores it and passes its parts on to the child
 * widgets. A press on the power button is judged by that stored look, so the action matches what
 * is on show. The title is a widget of its own that remembers the text before the current one in
 * order to blend the two.
 */
#include "app/connection/tv/status_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "app/components/tv_label.h"
#include "app/connection/tv/power_button.h"
#include "app/connection/tv/tv_glyphs.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr int kTitleSize = 28;

QFont titleFont() {
  QFont font(toolkit::ui::fonts::inter);
  font.setPixelSize(kTitleSize);
  font.setWeight(QFont::DemiBold);
  return font;
}

// Scales the colour's own alpha instead of replacing it: an alpha of 0.7 at opacity 0.5 becomes
// 0.35.
QColor faded(QColor colour, double opacity) {
  colour.setAlphaF(float(colour.alphaF() * opacity));
  return colour;
}

// The location pill: a rounded box with a pin before the name.
class LocationPill final : public QWidget {
 public:
  explicit LocationPill(QLabel* label, QWidget* parent = nullptr) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    // The left margin leaves room for the pin, whose box ends at 20 + 24 = 44, and a gap of 8.
    row->setContentsMargins(52, 10, 24, 10);
    row->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintTvBox(painter, rect(), 30);
    toolkit::ui::paintGlyph(painter, QRectF(20, 0, 24, height()), tv_glyphs::pin, 22, tv_colours::kSecondaryText);
  }
};

}  // namespace

FadingTitle::FadingTitle(QWidget* parent) : QWidget(parent), fade_(this, kFade) {
  fade_.setValue(1);
  connect(&fade_, &toolkit::ui::AnimationController::frame, this, qOverload<>(&QWidget::update));
}

void FadingTitle::setTitle(const QString& title, const QColor& colour) {
  // showState passes the title on with each state, changed or not. Without this check, a state
  // that alters something else would start the fade again.
  if (title == title_ && colour == colour_) return;
  // The old pair must be saved before it is overwritten. Only one is kept, so a change in the
  // middle of a fade drops the older title at once.
  previous_ = title_;
  previousColour_ = colour_;
  title_ = title;
  colour_ = colour;
  setAccessibleName(title);
  // At 0 the new title is fully clear and the old one still has its full colour, which is where
  // the blend has to begin.
  fade_.setValue(0);
  fade_.forward();
  update();
}

QSize FadingTitle::sizeHint() const { return {QFontMetrics(titleFont()).horizontalAdvance(title_) + 8, kTitleSize + 12}; }

void FadingTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(titleFont());
  const double shown = fade_.value();
  // At 0.25 the old title has three quarters of its alpha and the new one a quarter. The first
  // title has nothing before it and just fades in.
  if (shown < 1 && !previous_.isEmpty()) {
    painter.setPen(faded(previousColour_, 1 - shown));
    painter.drawText(rect(), Qt::AlignCenter, previous_);
  }
  painter.setPen(faded(colour_, shown));
  painter.drawText(rect(), Qt::AlignCenter, title_);
}

StatusCard::StatusCard(std::function<void(PowerAction)> onPower, QWidget* parent)
    : QWidget(parent),
      onPower_(std::move(onPower)),
      pillLabel_(tvLabel({}, 20, QFont::Normal, QColor(255, 255, 255, 178))),
      power_(new PowerButton),
      title_(new FadingTitle),
      line_(tvLabel({}, 22, QFont::Normal, tv_colours::kSecondaryText)) {
  pill_ = new LocationPill(pillLabel_, this);
  powerCard_ = new FocusableCard(power_, [this] { onPower_(powerAction(look_)); }, true, this);
  powerCard_->setAccessibleName(QStringLiteral("Power"));
  line_->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(pill_, 0, Qt::AlignHCenter);
  column->addWidget(powerCard_, 0, Qt::AlignHCenter);
  column->addWidget(title_, 0, Qt::AlignHCenter);
  column->addWidget(line_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // Gives the look and the child widgets a consistent disconnected state until the owner passes
  // another.
  showState(VpnDisconnected{});
}

void StatusCard::showState(const VpnState& state, const QDateTime& now) {
  look_ = tvStatusLook(state);
  const std::optional<QString> pill = tvLocationPill(state);
  pill_->setVisible(pill.has_value());
  pillLabel_->setText(pill.value_or(QString()));
  power_->setLook(look_.connected, look_.busy, look_.colour);
  title_->setTitle(look_.title, look_.colour);
  // The title's size hint is measured from its text, so the layout has to be told to ask again or
  // it would keep the old width.
  title_->updateGeometry();
  line_->setText(tvStatusLine(state, now));
}

std::optional<QString> StatusCard::pillText() const {
  // isHidden tells whether the pill itself was hidden, not whether it is on screen, so this also
  // works before the window is shown.
  if (pill_->isHidden()) return std::nullopt;
  return pillLabel_->text();
}

QString StatusCard::line() const { return line_->text(); }

}  // namespace morvane

#include "moc_status_card.cpp"
