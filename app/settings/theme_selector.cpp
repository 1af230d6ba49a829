/*
 * Builds the theme card and paints its options. The constructor pairs each mode with a glyph and
 * label, wraps each view in a tap target and ends with setMode, which places the highlight. A tap
 * only calls onSelect; the highlight stays put until setMode is called, which in turn does not
 * call onSelect. Views and targets share one index, so kModes, indexOf and the constructor's looks
 * must keep the same order.
 */
#include "app/settings/theme_selector.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/components/focusable_tap_target.h"
#include "app/l10n/app_l10n.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"

namespace morvane {
namespace {

constexpr double kGlyphSize = 18;
constexpr double kLabelSize = 11;
constexpr double kHeadingSize = 15;
constexpr double kOptionRadius = 12;
constexpr int kOptionHeight = 58;

// Entry i belongs to looks[i] in the ThemeSelector constructor and mirrors indexOf; a new mode
// needs a place in all three and a higher bound in both loops.
constexpr ThemeMode kModes[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

int indexOf(ThemeMode mode) { return mode == ThemeMode::system ? 0 : mode == ThemeMode::light ? 1 : 2; }

// The palette glyph and "Theme".
class ThemeHeading final : public QWidget {
 public:
  ThemeHeading(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAccessibleName(title);
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppColors colours = AppColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // visualRect mirrors the box in a right-to-left layout, so the glyph moves to the right edge
    // and the text box below keeps its 36 clear on that same side.
    const QRect glyphBox = QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, 24, height()));
    toolkit::ui::paintGlyph(painter, glyphBox, settings_glyphs::palette, 22, colours.textSecondary);
    painter.setFont(settingsFont(this, kHeadingSize));
    painter.setPen(colours.textPrimary);
    const QRect textBox = QStyle::visualRect(layoutDirection(), rect(), rect().adjusted(36, 0, 0, 0));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading, title_);
  }

 private:
  QString title_;
};

}  // namespace

ThemeOptionView::ThemeOptionView(toolkit::ui::Glyph glyph, const QString& label, QWidget* parent)
    : QWidget(parent), glyph_(glyph), label_(label) {
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemeOptionView::setHighlighted(bool highlighted) {
  // setMode calls this on every view, so the early return limits repainting to the views that
  // change: from light to dark, two of three.
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  update();
}

QSize ThemeOptionView::sizeHint() const { return {80, kOptionHeight}; }

void ThemeOptionView::paintEvent(QPaintEvent*) {
  const AppColors colours = AppColors::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-wide outline on pixel centres, which keeps it crisp and inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = highlighted_ ? component_colours::accent : colours.surfaceAlt;
  if (highlighted_) fill.setAlphaF(0.15);
  painter.setPen(QPen(highlighted_ ? component_colours::accent : colours.border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, kOptionRadius, kOptionRadius);

  const QColor ink = highlighted_ ? component_colours::accent : colours.textSecondary;
  const QFont font = settingsFont(this, kLabelSize, highlighted_);
  const double textHeight = QFontMetricsF(font).height();
  // Centres glyph, gap and label as one block. At a height of 58 and a text height of 14 the block
  // is 18 + 4 + 14 = 36, so top is 11 and the label starts at 33.
  const double top = (height() - kGlyphSize - 4 - textHeight) / 2;
  toolkit::ui::paintGlyph(painter, QRectF(0, top, width(), kGlyphSize), glyph_, kGlyphSize, ink);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(0, top + kGlyphSize + 4, width(), textHeight), Qt::AlignCenter, label_);
}

ThemeSelector::ThemeSelector(ThemeMode current, std::function<void(ThemeMode)> onSelect, QWidget* parent)
    : QWidget(parent), mode_(current), onSelect_(std::move(onSelect)) {
  const AppL10n& texts = AppL10n::of(this);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(14, 10, 14, 14);
  column->setSpacing(10);
  column->addWidget(new ThemeHeading(texts.theme(), inner));
  auto* options = new QHBoxLayout;
  options->setSpacing(6);
  const std::pair<toolkit::ui::Glyph, QString> looks[] = {{settings_glyphs::brightnessAuto, texts.themeSystem()},
                                                          {settings_glyphs::sun, texts.themeLight()},
                                                          {settings_glyphs::moon, texts.themeDark()}};
  for (int index = 0; index < 3; ++index) {
    auto* view = new ThemeOptionView(looks[index].first, looks[index].second);
    const ThemeMode mode = kModes[index];
    // The mode is captured by value because the loop's variable is gone when the tap comes. With
    // an empty onSelect the tap does nothing.
    auto* target = new FocusableTapTarget(view, [this, mode] {
      if (onSelect_) onSelect_(mode);
    });
    options->addWidget(target, 1);
    views_.push_back(view);
    targets_.push_back(target);
  }
  column->addLayout(options);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(FocusableTapTarget::kMargin, FocusableTapTarget::kMargin, FocusableTapTarget::kMargin,
                             FocusableTapTarget::kMargin);
  layout->addWidget(new SettingsCard(inner));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Has to follow the loop, since setMode indexes all three entries of views_.
  setMode(current);
}

void ThemeSelector::setMode(ThemeMode mode) {
  mode_ = mode;
  for (int index = 0; index < 3; ++index) views_[index]->setHighlighted(index == indexOf(mode));
}

ThemeOptionView* ThemeSelector::optionView(ThemeMode mode) const { return views_[indexOf(mode)]; }

}  // namespace morvane

#include "moc_theme_selector.cpp"
