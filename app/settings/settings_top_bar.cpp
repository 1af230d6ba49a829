/*
 * Assembles the bar at the top of a settings page from a label and an optional action that the
 * caller made. Both are reparented to the bar, which then owns them through Qt's parent tree.
 */
#include "app/settings/settings_top_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

constexpr int kBarSide = 16;
constexpr int kHeight = 56;
constexpr double kTitleSize = 20;

}  // namespace

QWidget* settingsTopBar(QLabel* title, toolkit::ui::Router& router, QWidget* parent, QWidget* action) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(bar);
  // The end margin is 16 for a bare title, but 4 beside an action.
  row->setContentsMargins(4, 0, action ? 4 : kBarSide, 0);
  row->setSpacing(4);
  // Depth is read once, while the bar is built; later navigation does not add or remove the
  // button.
  if (router.navigator().depth() > 0) {
    auto* back = new toolkit::ui::IconButton(settings_glyphs::back, QStringLiteral("Back"), bar);
    back->setMirroredInRightToLeft(true);
    // The router is captured by reference and must outlive the bar; the connection ends with the
    // bar.
    QObject::connect(back, &QAbstractButton::clicked, bar, [&router] { router.pop(); });
    row->addWidget(back);
  } else {
    // Stands in for the button: 4 of margin plus 12 here start the title at 16.
    row->addSpacing(kBarSide - 4);
  }
  title->setParent(bar);
  // By the back arrow in either direction, whichever way the title's own text runs.
  alignToLeadingEdge(title);
  const auto follow = [title] {
    title->setFont(settingsFont(title, kTitleSize, true));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(title).textPrimary);
    title->setPalette(palette);
  };
  new toolkit::ui::ThemeFollower(title, follow);
  follow();
  // The stretch gives the title the spare width and pushes the action to the end.
  row->addWidget(title, 1);
  if (action) {
    action->setParent(bar);
    row->addWidget(action);
  }
  return bar;
}

}  // namespace morvane
