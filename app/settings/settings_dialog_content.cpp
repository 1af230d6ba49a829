/*
 * Lays out a dialog's inside as one column: title, body, extra widgets, and a row of buttons that
 * stays last. The labels set their font and colour again whenever the theme changes.
 */
#include "app/settings/settings_dialog_content.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"

namespace morvane {
namespace {

// The colour comes as a pointer to a member of AppColors, not as a value, so each run of follow
// reads it from the theme then in force.
QLabel* textLabel(const QString& text, double size, bool bold, QColor AppColors::*colour, QWidget* parent) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  label->setWordWrap(true);
  const auto follow = [label, size, bold, colour] {
    label->setFont(settingsFont(label, size, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(label).*colour);
    label->setPalette(palette);
  };
  new toolkit::ui::ThemeFollower(label, follow);
  follow();
  return label;
}

}  // namespace

SettingsDialogContent::SettingsDialogContent(const QString& title, const QString& body, QWidget* parent)
    : QWidget(parent) {
  setFixedWidth(kWidth);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(24, 22, 16, 12);
  column_->setSpacing(14);
  column_->addWidget(textLabel(title, 20, true, &AppColors::textPrimary, this));
  column_->addWidget(textLabel(body, 14, false, &AppColors::textSecondary, this));
  buttons_ = new QHBoxLayout;
  buttons_->setSpacing(8);
  // The stretch stands before the buttons and takes the spare width, which pushes them to the end
  // edge.
  buttons_->addStretch(1);
  column_->addLayout(buttons_);
}

void SettingsDialogContent::addExtra(QWidget* widget) {
  widget->setParent(this);
  // The button row is the last item, so its index is count minus one. With title, body and buttons
  // the first extra goes in at 2 and a second at 3, which keeps call order.
  column_->insertWidget(column_->count() - 1, widget);
}

void SettingsDialogContent::addButton(QWidget* button) {
  button->setParent(this);
  buttons_->addWidget(button);
}

}  // namespace morvane

#include "moc_settings_dialog_content.cpp"
