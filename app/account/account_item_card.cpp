/*
 * Draws one row of an account list as a rounded card and gives it an optional badge and an
 * optional red button. The constructor lays out the parts from the look it is given and keeps a
 * copy, from which the border and the badge text are read later. The presence of a badge is what
 * marks a card as highlighted: it decides the icon colour, the border colour and width, and the
 * accessible name. Label fonts and colours are set again by a theme callback, while the card's
 * surface is read from the theme at each paint.
 */
#include "app/account/account_item_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/with_alpha.h"

namespace morvane {
namespace {

constexpr double kRadius = settings_look::kCardRadius;
constexpr double kIconSize = 26;

// A small rounded tag in a tint of its colour.
class Badge final : public QLabel {
 public:
  // The colour and font are set once here; the card's theme callback does not touch the badge.
  Badge(const QString& text, QColor colour, QWidget* parent) : QLabel(text, parent), colour_(colour) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 2, 8, 2);
    setFont(settingsFont(this, 11, true));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour_);
    setPalette(palette);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toolkit::ui::withAlpha(colour_, 0.15));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    // The tint must lie beneath the text, so it is painted first. The painter has to end before
    // QLabel opens its own, as a widget can have just one active painter at a time.
    painter.end();
    QLabel::paintEvent(event);
  }

 private:
  QColor colour_;
};

QLabel* textLabel(const QString& text, QWidget* parent) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

}  // namespace

AccountItemCard::AccountItemCard(const AccountItemLook& look, std::optional<AccountItemAction> action, QWidget* parent)
    : QWidget(parent), look_(look), title_(textLabel(look.title, this)), detail_(textLabel(look.detail, this)) {
  auto* row = new QHBoxLayout(this);
  // The end margin shrinks from 16 to 8 when a button stands there.
  row->setContentsMargins(16, 14, action ? 8 : 16, 14);
  row->setSpacing(14);
  // The highlight counts only together with a badge; without one an unset colour is passed, even
  // if the look carries a highlight.
  row->addWidget(new GlyphMark(look.icon, kIconSize, look.badge ? look.highlight : QColor(), false, this));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(title_, 0);
  if (look.badge) titleRow->addWidget(new Badge(*look.badge, look.highlight, this), 0);
  // The stretch takes up the spare width, which keeps the badge right beside the title.
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  alignToLeadingEdge(detail_);
  texts->addWidget(detail_);
  row->addLayout(texts, 1);

  if (action) {
    action_ = new toolkit::ui::IconButton(action->glyph, action->accessibleName, this);
    action_->setColour(component_colours::danger);
    connect(action_, &QAbstractButton::clicked, this, [onTap = action->onTap] {
      // The call runs on a local copy of the callback, and an empty onTap makes the click do
      // nothing.
      if (const auto tap = onTap) tap();
    });
    row->addWidget(action_);
  }

  const auto follow = [this] {
    const AppColors& colours = AppColors::of(this);
    title_->setFont(settingsFont(title_, 15, true));
    detail_->setFont(settingsFont(detail_, 12));
    for (auto [label, colour] : {std::pair{title_, colours.textPrimary}, std::pair{detail_, colours.textSecondary}}) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, colour);
      label->setPalette(palette);
    }
    // The border and surface are painted by hand from the theme, so changing the labels alone
    // would leave them in the old colours.
    update();
  };
  new toolkit::ui::ThemeFollower(this, follow);
  follow();
  // A card titled Desk with the badge Current is announced as "Desk, Current", so the mark is not
  // conveyed by colour alone.
  setAccessibleName(look.badge ? look.title + QStringLiteral(", ") + *look.badge : look.title);
  setAccessibleDescription(look.detail);
}

QString AccountItemCard::title() const { return title_->text(); }

QString AccountItemCard::detail() const { return detail_->text(); }

QString AccountItemCard::badge() const { return look_.badge.value_or(QString()); }

QColor AccountItemCard::borderColour() const { return look_.badge ? look_.highlight : AppColors::of(this).border; }

void AccountItemCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(borderColour(), look_.badge ? 1.5 : 1));
  painter.setBrush(AppColors::of(this).surface);
  // The inset is half of the wider 1.5 pen, because a stroke is centred on its outline. On a card
  // 100 wide the outline runs from 0.75 to 99.25 and the stroke from 0 to 100, so nothing is
  // clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
}

}  // namespace morvane

#include "moc_account_item_card.cpp"
