/*
 * Builds a row of focusable cards, one per label, each wrapping a pill that paints its own
 * selected state. Activating a card only calls the caller's function with the tab's index; the bar
 * does not move the selection itself. The selection changes when setSelected is called, which
 * passes the new state to the pills, and each pill whose state changed animates and repaints
 * itself.
 */
#include "app/servers/tv/tv_tab_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr std::chrono::milliseconds kChange{200};

// Linear blend per channel: t = 0 gives from, t = 1 gives to, and red 0.2 to 0.6 at t = 0.5 gives
// 0.4. Alpha is not carried over, so the result is opaque.
QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// One tab's pill; its fill and outline follow the selection over 200 ms.
class TabPill final : public QWidget {
 public:
  TabPill(const QString& label, bool selected, QWidget* parent = nullptr)
      : QWidget(parent), label_(label), selected_(selected), change_(this, kChange) {
    setAccessibleName(label);
    // Set directly rather than animated, so a pill that starts selected is painted that way from
    // the first frame.
    change_.setValue(selected ? 1 : 0);
    connect(&change_, &toolkit::ui::AnimationController::frame, this, qOverload<>(&QWidget::update));
  }

  void setSelected(bool selected) {
    // An unchanged pill stops here, so TvTabBar::setSelected can call every pill without
    // restarting animations.
    if (selected == selected_) return;
    selected_ = selected;
    change_.animateTo(selected ? 1 : 0);
    update();
  }

  QSize sizeHint() const override {
    // Measured in the heavier weight even when unselected, so the pill keeps its width when the
    // selection changes. The centred text gets 24 on each side.
    return {QFontMetrics(font(QFont::DemiBold)).horizontalAdvance(label_) + 48, 48};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = change_.value();
    painter.setPen(QPen(mix(tv_colours::kCardOutline, tv_colours::kAccent, t), 1));
    painter.setBrush(mix(tv_colours::kCardFill, tv_colours::kAccent, t));
    // Inset by half the pen's width, so the 1-wide outline stays inside the widget. At height 48
    // the box is 47 high and the radius 23.5, which gives fully round ends.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, std::min(30.0, box.height() / 2), std::min(30.0, box.height() / 2));
    // Weight and text colour switch at once; only fill and outline follow t.
    painter.setFont(font(selected_ ? QFont::DemiBold : QFont::Normal));
    painter.setPen(selected_ ? QColor(Qt::white) : tv_colours::kSecondaryText);
    painter.drawText(rect(), Qt::AlignCenter, label_);
  }

 private:
  static QFont font(QFont::Weight weight) {
    QFont font(toolkit::ui::fonts::inter);
    font.setPixelSize(18);
    font.setWeight(weight);
    return font;
  }

  QString label_;
  bool selected_;
  toolkit::ui::AnimationController change_;
};

}  // namespace

TvTabBar::TvTabBar(int selected, const QStringList& labels, std::function<void(int index)> choose, QWidget* parent)
    : QWidget(parent), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The cards' glow room keeps the pills more than 12 apart already.
  row->setSpacing(0);
  for (int index = 0; index < labels.size(); ++index) {
    auto* pill = new TabPill(labels[index], index == selected);
    // Each card holds its own copy of choose and its index.
    auto* card = new FocusableCard(pill, [choose, index] { choose(index); }, false, this);
    row->addWidget(card);
    pills_.push_back(card);
  }
}

void TvTabBar::setSelected(int selected) {
  selected_ = selected;
  for (std::size_t index = 0; index < pills_.size(); ++index) {
    // The cast holds because the constructor puts a TabPill into every card. An index outside the
    // row deselects all tabs.
    static_cast<TabPill*>(pills_[index]->child())->setSelected(int(index) == selected);
  }
}

}  // namespace morvane

#include "moc_tv_tab_bar.cpp"
