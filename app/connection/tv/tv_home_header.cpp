/*
 * Lays out a row with a painted badge and the title at the left and a focusable settings button at
 * the right. The badge and the button's face only paint. Activation belongs to the card around the
 * face, which gets the callback passed to the constructor.
 */
#include "app/connection/tv/tv_home_header.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

#include "app/components/focusable_card.h"
#include "app/components/tv_label.h"
#include "app/connection/tv/tv_glyphs.h"

namespace morvane {
namespace {

class ShieldBadge final : public QWidget {
 public:
  explicit ShieldBadge(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(48, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, QColor::fromRgb(0x3B82F6));
    fill.setColorAt(1, QColor::fromRgb(0x1D4ED8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect());
    toolkit::ui::paintGlyph(painter, rect(), tv_glyphs::shield, 26, Qt::white);
  }
};

// The square settings button inside its focus card.
class TvIconButton final : public QWidget {
 public:
  explicit TvIconButton(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(56, 56);
    // The face is a bare glyph without text, so the name for assistive tools has to be given by
    // hand.
    setAccessibleName(QStringLiteral("Settings"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintTvBox(painter, rect(), 12);
    toolkit::ui::paintGlyph(painter, rect(), tv_glyphs::gear, 28, QColor(255, 255, 255, 178));
  }
};

}  // namespace

TvHomeHeader::TvHomeHeader(std::function<void()> openSettings, QWidget* parent) : QWidget(parent) {
  // The callback moves into the card here, so openSettings must not be used further down.
  settings_ = new FocusableCard(new TvIconButton, std::move(openSettings), false, this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(32, 0, 8, 0);
  row->setSpacing(16);
  row->addWidget(new ShieldBadge(this));
  row->addWidget(tvLabel(QStringLiteral("Morvane VPN"), 32, QFont::Bold, Qt::white, this));
  // The stretch takes all the spare width, which keeps the settings card at the right end however
  // wide the window is.
  row->addStretch(1);
  row->addWidget(settings_);
}

}  // namespace morvane

#include "moc_tv_home_header.cpp"
