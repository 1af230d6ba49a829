/*
 * Puts the box and its label in one row and passes the box's toggles to onChanged, while changes
 * made through setValue stay silent.
 */
#include "app/components/terms_checkbox_row.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "app/components/component_colours.h"
#include "app/components/components_accessibility.h"
#include "toolkit/ui/controls/check_box.h"

namespace morvane {

TermsCheckboxRow::TermsCheckboxRow(bool value, std::function<void(bool)> onChanged, QWidget* label,
                                   QWidget* parent)
    : QWidget(parent), box_(new toolkit::ui::CheckBox(this)), onChanged_(std::move(onChanged)) {
  box_->setFixedSize(kBoxSize, kBoxSize);
  box_->setCheckedColour(component_colours::accent);
  // Set before the signal is connected, so the initial value is not reported as a change.
  box_->setChecked(value);
  box_->setAccessibleName(spokenTextOf(label));
  connect(box_, &QAbstractButton::toggled, this, [this](bool checked) {
    // onChanged may be empty, and calling an empty std::function would throw.
    if (onChanged_) onChanged_(checked);
  });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, kVerticalPadding, 0, kVerticalPadding);
  row->setSpacing(kGap);
  row->addWidget(box_, 0, Qt::AlignTop);
  label->setParent(this);
  row->addWidget(label, 1, Qt::AlignTop);
}

bool TermsCheckboxRow::value() const { return box_->isChecked(); }

void TermsCheckboxRow::setValue(bool value) {
  // Blocks the box's signals until the function returns, so onChanged is not called.
  const QSignalBlocker quiet(box_);
  box_->setChecked(value);
}

}  // namespace morvane

#include "moc_terms_checkbox_row.cpp"
