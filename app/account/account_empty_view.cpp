/*
 * Lays out a centred glyph and text, and restyles and rewords them in place as theme and language
 * change. The constructor does the work: one callback sets font and colour, another sets the text
 * and the accessible name.
 */
#include "app/account/account_empty_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/settings/settings_card.h"
#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"

namespace morvane {

AccountEmptyView::AccountEmptyView(toolkit::ui::Glyph glyph, AppText text, QWidget* parent)
    : QWidget(parent), text_(toolkit::ui::plainLabel(QString(), this)) {
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  // Without a glyph the text sits alone between the two equal stretches and stays vertically
  // centred.
  if (!glyph.isNull()) column->addWidget(new GlyphMark(glyph, 56, {}, false, this), 0, Qt::AlignHCenter);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  column->addWidget(text_);
  column->addStretch(1);
  const auto follow = [this] {
    text_->setFont(settingsFont(text_, 15));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(this).textSecondary);
    text_->setPalette(palette);
  };
  new toolkit::ui::ThemeFollower(this, follow);
  // The first styling is applied by hand; the follower is given the same callback for later theme
  // changes.
  follow();
  showAppTexts(this, [this, text](const AppL10n& texts) {
    // `text` is a pointer to a member function of AppL10n, so the wording is looked up afresh for
    // whichever language is passed in.
    text_->setText((texts.*text)());
    setAccessibleName(text_->text());
  });
}

QString AccountEmptyView::text() const { return text_->text(); }

}  // namespace morvane

#include "moc_account_empty_view.cpp"
