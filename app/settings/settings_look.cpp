/*
 * Gives the settings widgets their font, text edge and row colours, and keeps edge and colours
 * right when the layout direction or theme changes. The helpers attach an object to the widget, so
 * one call at creation is enough.
 */
#include "app/settings/settings_look.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/components/component_colours.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

namespace {

// Sets the label's edge now and again whenever its layout direction changes.
class LeadingEdgeKeeper final : public QObject {
 public:
  // The label is the parent, so the keeper is deleted with it and callers need not hold it.
  explicit LeadingEdgeKeeper(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
    apply();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutDirectionChange) apply();
    // The event is only watched; returning false lets the label handle it too.
    return false;
  }

 private:
  void apply() {
    const Qt::Alignment edge = label_->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    // AlignAbsolute stops Qt from swapping left and right for right-to-left text, which would undo
    // the edge chosen here. The mask keeps the label's vertical alignment and drops its old
    // horizontal one.
    label_->setAlignment(Qt::AlignAbsolute | edge | (label_->alignment() & Qt::AlignVertical_Mask));
  }

  QLabel* label_;
};

}  // namespace

void alignToLeadingEdge(QLabel* label) { new LeadingEdgeKeeper(label); }

QFont settingsFont(const QWidget* view, double size, bool bold) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(view);
  QFont font(toolkit::ui::fonts::inter);
  // Size 14 at a text scale of 1.3 is 18.2 and gives 18 pixels. The lower bound of 1 is needed
  // because Qt refuses a pixel size of zero, and without a theme host the scale counts as 1.
  font.setPixelSize(std::max(1, int(std::lround(size * (host ? host->textScale() : 1)))));
  font.setBold(bold);
  return font;
}

void followAppColours(toolkit::ui::ListRow* row, bool destructive) {
  const auto apply = [row, destructive] {
    if (destructive) {
      row->setGlyphColour(component_colours::danger);
      row->setTitleColour(component_colours::danger);
      return;
    }
    const AppColors colours = AppColors::of(row);
    row->setGlyphColour(colours.textSecondary);
    row->setTitleColour(colours.textPrimary);
  };
  new toolkit::ui::ThemeFollower(row, apply);
  // Sets the first colours; the follower repeats the same step when the theme changes.
  apply();
}

}  // namespace morvane
