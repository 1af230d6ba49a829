/*
 * Builds the rows of a settings list: section headers, and cards that navigate, switch or destroy.
 * The card tiles start from the same passive row, put it in a card and differ in what takes the
 * input: a tap target round the card, or a switch at the row's end. Titles are read back from the
 * row, so the tiles keep no copy of their own.
 */
#include "app/settings/settings_tiles.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/components/focusable_tap_target.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/theme_follower.h"

namespace morvane {
namespace {

constexpr double kHeaderSize = 12;
constexpr double kChevronSize = 20;

toolkit::ui::ListRow* plainRow(toolkit::ui::Glyph icon, const QString& title, bool destructive = false) {
  auto* row = new toolkit::ui::ListRow(title);
  row->setLeadingGlyph(icon);
  // The row itself takes no activation; the tap target or the switch does, so one tap has one
  // receiver.
  row->setActivatable(false);
  followAppColours(row, destructive);
  return row;
}

// The widget holds only `child`, edge to edge.
void holdOnly(QWidget* widget, QWidget* child) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  // Takes the width on offer but keeps the height of its hint, so a tall list does not stretch the
  // tile.
  widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A card round the row, named by its title, which names the tap target round it.
SettingsCard* namedCard(toolkit::ui::ListRow* row) {
  auto* card = new SettingsCard(row);
  card->setAccessibleName(row->title());
  return card;
}

}  // namespace

SettingsSectionHeader::SettingsSectionHeader(const QString& title, QWidget* parent)
    : QLabel(title.toUpper(), parent) {
  // The larger top margin sets the header apart from the section above and keeps it near its own
  // rows.
  setContentsMargins(4, 16, 4, 6);
  // One step serves both the theme follower and the first setup; without the direct call the label
  // would start in its default font.
  const auto useFont = [this] { setFont(settingsFont(this, kHeaderSize, true)); };
  new toolkit::ui::ThemeFollower(this, useFont);
  useFont();
}

// Paints the text itself in place of QLabel, so the colour is looked up at each paint and no
// palette has to be kept in step. The contents rectangle leaves out the margins set in the
// constructor.
void SettingsSectionHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(AppColors::of(this).textSecondary);
  painter.drawText(contentsRect(), Qt::AlignLeading | Qt::AlignBottom, text());
}

SettingsNavTile::SettingsNavTile(toolkit::ui::Glyph icon, const QString& title, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), row_(plainRow(icon, title)) {
  row_->setTrailing(new GlyphMark(settings_glyphs::chevronForward, kChevronSize, {}, true));
  // The card is named from the row's title before the target is made round it.
  target_ = new FocusableTapTarget(namedCard(row_), std::move(onTap));
  holdOnly(this, target_);
}

QString SettingsNavTile::title() const { return row_->title(); }

SettingsToggleTile::SettingsToggleTile(toolkit::ui::Glyph icon, const QString& title, const QString& subtitle,
                                       bool value, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), row_(plainRow(icon, title)), switch_(new HeldSwitch), onChange_(std::move(onChange)) {
  row_->setSubtitle(subtitle);
  switch_->setAccessibleName(title);
  switch_->setAccessibleDescription(subtitle);
  // Set before the connection below, so the initial value cannot reach onChange_.
  switch_->setChecked(value);
  row_->setTrailing(switch_);
  connect(switch_, &HeldSwitch::changeRequested, this, [this](bool next) {
    // An empty callback makes the tap do nothing. The switch is not moved here; the owner calls
    // setValue once the change holds.
    if (onChange_) onChange_(next);
  });
  auto* card = new SettingsCard(row_);
  // The card's margin stands where a tap target's would.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(FocusableTapTarget::kMargin, FocusableTapTarget::kMargin, FocusableTapTarget::kMargin,
                             FocusableTapTarget::kMargin);
  layout->addWidget(card);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString SettingsToggleTile::title() const { return row_->title(); }

bool SettingsToggleTile::value() const { return switch_->isChecked(); }

// The way for the owner to show a changed setting, after a request it accepted or a change from
// elsewhere.
void SettingsToggleTile::setValue(bool value) { switch_->setChecked(value); }

SettingsDestructiveTile::SettingsDestructiveTile(toolkit::ui::Glyph icon, const QString& title,
                                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), row_(plainRow(icon, title, true)) {
  // Same build as the navigation tile, but without a chevron and with the row coloured as
  // destructive.
  target_ = new FocusableTapTarget(namedCard(row_), std::move(onTap));
  holdOnly(this, target_);
}

QString SettingsDestructiveTile::title() const { return row_->title(); }

}  // namespace morvane

#include "moc_settings_tiles.cpp"
