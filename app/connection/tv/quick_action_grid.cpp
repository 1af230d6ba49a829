/*
 * Builds a two-column grid of shortcut cards from a fixed table of labels, icons and routes. Each
 * card wraps a tile that only paints itself, and activating the card hands its route to the push
 * function given to the constructor, so the grid needs no router of its own. The cards are also
 * kept in table order for callers that pick one by position.
 */
#include "app/connection/tv/quick_action_grid.h"

#include <QGridLayout>
#include <QPainter>

#include "app/components/focusable_card.h"
#include "app/components/tv_label.h"
#include "app/connection/tv/tv_glyphs.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kAspect = 2.8;

struct QuickAction {
  QString label;
  toolkit::ui::Glyph icon;
  QString route;
};

// One shortcut's box: the icon and the label in a row, 2.8 times as wide as high.
class QuickActionTile final : public QWidget {
 public:
  QuickActionTile(const QuickAction& action, QWidget* parent = nullptr) : QWidget(parent), action_(action) {
    setAccessibleName(action.label);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  // A width of 196 gives 196 / 2.8 = 70, which agrees with the size hint. Fractions are cut off,
  // so 200 gives 71.
  int heightForWidth(int width) const override { return int(width / kAspect); }
  QSize sizeHint() const override { return {196, 70}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintTvBox(painter, rect(), 14);
    toolkit::ui::paintGlyph(painter, QRectF(16, 0, 28, height()), action_.icon, 26, Qt::white);
    QFont font(toolkit::ui::fonts::inter);
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text starts 10 pixels after the icon's box, which ends at 16 + 28 = 44. Taking 60 off
    // the width leaves 6 free at the right.
    painter.drawText(QRectF(54, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, action_.label);
  }

 private:
  QuickAction action_;
};

}  // namespace

QuickActionGrid::QuickActionGrid(std::function<void(const QString& location)> push, QWidget* parent)
    : QWidget(parent) {
  const QuickAction actions[] = {
      {QStringLiteral("Locations"), tv_glyphs::globe, QStringLiteral("/locations")},
      {QStringLiteral("Devices"), tv_glyphs::devices, QStringLiteral("/settings/devices")},
      {QStringLiteral("Settings"), tv_glyphs::gear, QStringLiteral("/settings")},
  };
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each card keeps room round its box for the focus glow, more than the
  // gap between boxes needs.
  grid->setSpacing(0);
  int index = 0;
  for (const QuickAction& action : actions) {
    // The callback holds its own copies of push and the route, because the table is gone once the
    // constructor returns.
    auto* card = new FocusableCard(new QuickActionTile(action), [push, route = action.route] { push(route); }, false, this);
    // Fills row by row: 0 and 1 take the first row, 2 starts the second.
    grid->addWidget(card, index / 2, index % 2);
    tiles_.push_back(card);
    ++index;
  }
}

}  // namespace morvane

#include "moc_quick_action_grid.cpp"
