/*
 * Builds a captioned grid of shortcut tiles that shrink while pressed and push a path when
 * clicked. The row gives each tile its action; the tile's button signals drive an animation whose
 * value paintEvent() turns into a scale. The caption is painted by the row itself in a strip the
 * grid's top margin keeps free.
 */
#include "app/connection/home/quick_access.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/connection/home/home_glyphs.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/home_text.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kQuickRadius = 16;
constexpr double kQuickGlyph = 24;
constexpr int kCaptionHeight = 28;
const QString kCaption = QStringLiteral("QUICK ACCESS");

}  // namespace

QuickAccessTile::QuickAccessTile(const QString& label, toolkit::ui::Glyph icon, QColor accent,
                                 std::function<void()> action, QWidget* parent)
    : ButtonBase(parent), icon_(icon), accent_(accent), press_(this, kPressDuration) {
  setText(label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Each frame only asks for a repaint; paintEvent() then reads the animation's current value
  // through scale().
  connect(&press_, &toolkit::ui::AnimationController::frame, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::pressed, this, [this] { press_.forward(); });
  // Also after a press that ends outside the tile, which clicks nothing.
  connect(this, &QAbstractButton::released, this, [this] { press_.reverse(); });
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // A copy: the push may remove the tile, and this function with it.
    if (const auto run = action) run();
  });
}

// Runs from 1 at rest to 0.95 at a value of 1; halfway it is 0.975.
double QuickAccessTile::scale() const { return 1 - (1 - kPressedScale) * press_.value(); }

QSize QuickAccessTile::sizeHint() const { return {120, kHeight}; }

void QuickAccessTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // Moves the origin to the centre and back around the scaling, so the tile shrinks evenly and not
  // towards its top left corner. Only the painting shrinks; the widget keeps its size, and so does
  // the area that takes clicks.
  painter.translate(centre);
  painter.scale(scale(), scale());
  painter.translate(-centre);

  const AppColors colours = AppColors::of(this);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = accent_;
  fill.setAlphaF(0.08);
  QColor outline = accent_;
  outline.setAlphaF(0.45);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, kQuickRadius, kQuickRadius);
  toolkit::ui::paintStateLayer(painter, box, kQuickRadius, accent_, interaction());

  const QFont font = homeFont(this, toolkit::ui::fonts::inter, 13, 600);
  const double textHeight = QFontMetricsF(font).height();
  // Centres glyph, gap and label as one block: in a height of 76 with text 16 high, top is 15, the
  // glyph ends at 39 and the label runs from 45 to 61.
  const double top = (height() - kQuickGlyph - 6 - textHeight) / 2;
  toolkit::ui::paintGlyph(painter, QRectF(0, top, width(), kQuickGlyph), icon_, kQuickGlyph, accent_);
  painter.setFont(font);
  painter.setPen(colours.textPrimary);
  painter.drawText(QRectF(0, top + kQuickGlyph + 6, width(), textHeight), Qt::AlignCenter, text());
  if (interaction().keyboardFocused) {
    toolkit::ui::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), kQuickRadius - 2, component_colours::accent);
  }
}

QuickAccessRow::QuickAccessRow(std::function<void(const QString& location)> push, QWidget* parent)
    : QWidget(parent) {
  // Each action holds its own copy of `push` and its path, so it does not reach back into the row,
  // which the push may remove.
  const auto pushing = [push](const QString& location) { return [push, location] { push(location); }; };
  auto* locations = new QuickAccessTile(QStringLiteral("Locations"), home_glyphs::globe, home_colours::kCyan,
                                        pushing(QStringLiteral("/locations")), this);
  auto* devices = new QuickAccessTile(QStringLiteral("Devices"), home_glyphs::devices, home_colours::kViolet,
                                      pushing(QStringLiteral("/settings/devices")), this);
  auto* settings = new QuickAccessTile(QStringLiteral("Settings"), home_glyphs::gear, home_colours::kAmber,
                                       pushing(QStringLiteral("/settings")), this);
  tiles_ = {locations, devices, settings};
  // The caption is painted and not a label, so assistive tools get it from here.
  setAccessibleName(kCaption);

  auto* grid = new QGridLayout(this);
  // Leaves the caption its strip above the tiles. The text is centred in the upper 20 pixels,
  // which keeps 8 clear below it.
  grid->setContentsMargins(0, kCaptionHeight, 0, 0);
  grid->setSpacing(12);
  grid->addWidget(locations, 0, 0, 1, 2);
  grid->addWidget(devices, 1, 0);
  grid->addWidget(settings, 1, 1);
  // Equal stretch makes the lower tiles equally wide: a row of 372 less the spacing of 12 gives
  // 180 each.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void QuickAccessRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The grid mirrors itself in a right-to-left layout; the painted caption does so only through
  // the painter's direction.
  painter.setLayoutDirection(layoutDirection());
  QFont font = homeFont(this, toolkit::ui::fonts::inter, 11, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  painter.setFont(font);
  painter.setPen(AppColors::of(this).textMuted);
  painter.drawText(QRect(0, 0, width(), kCaptionHeight - 8), Qt::AlignVCenter | Qt::AlignLeading, kCaption);
}

}  // namespace morvane

#include "moc_quick_access.cpp"
