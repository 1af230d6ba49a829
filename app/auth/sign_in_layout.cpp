/*
 * Supplies the building blocks the sign-in pages share: the scrolling column, the bar with the
 * back arrow, headings, links and the prompt row. A page sets its own box layout first, adds the
 * bar, and then places its content in the column that scrollingColumn() returns. The labels made
 * here get their text style and colour through follow(), so they change with the theme. The
 * overloads taking an AppText build on the plain-string ones, then find the labels inside and keep
 * their text in the current language.
 */
#include "app/auth/sign_in_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/components/focusable_tap_target.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kBackArrow{0xe5c4};
constexpr int kSidePadding = 24;

// Restyles `label` with a text role and an AppColors colour now and at every theme change.
void follow(QLabel* label, std::function<toolkit::ui::TextStyle(const toolkit::ui::TextRoles&)> role,
            std::function<QColor(const AppColors&)> colour) {
  // The lambda owns both functions, since it lives on in the follower after this call has
  // returned.
  const auto restyle = [label, role = std::move(role), colour = std::move(colour)] {
    styleLabel(label, role(toolkit::ui::themeOf(label).text), colour(AppColors::of(label)));
  };
  new toolkit::ui::ThemeFollower(label, restyle);
  // Styles the label at once, without waiting for a first theme change.
  restyle();
}

}  // namespace

// The page must already have a box layout: the cast near the end is unchecked. The scroll area
// takes the page's spare height, and callers add their widgets to the returned column.
QVBoxLayout* scrollingColumn(QWidget* page) {
  auto* scroller = new QScrollArea(page);
  scroller->setFrameShape(QFrame::NoFrame);
  // Lets the content take the viewport's width, so wrapped labels reflow and no horizontal scroll
  // bar is needed.
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Keeps the scroll area itself out of the Tab order; the focus goes to the controls inside it.
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kSidePadding, 16, kSidePadding, 24);
  column->setSpacing(0);
  scroller->setWidget(content);
  // Must stay after setWidget(), which turns this property on; set earlier, it would be undone and
  // the content would cover the page's background.
  content->setAutoFillBackground(false);
  static_cast<QBoxLayout*>(page->layout())->addWidget(scroller, 1);
  return column;
}

// Returns the bar without adding it to a layout; that is left to the caller. With an empty title
// there is only the arrow.
QWidget* backBar(QWidget* page, std::function<void()> onBack, const QString& title) {
  auto* bar = new QWidget(page);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, kSidePadding, 0);
  row->setSpacing(8);
  auto* back = new toolkit::ui::IconButton(kBackArrow, QStringLiteral("Back"), bar);
  back->setMirroredInRightToLeft(true);
  // With the bar as context, the connection ends when the bar is destroyed, so onBack is not
  // called after that.
  QObject::connect(back, &QAbstractButton::clicked, bar, std::move(onBack));
  new toolkit::ui::ThemeFollower(back, [back] { back->setColour(AppColors::of(back).textPrimary); });
  row->addWidget(back);
  if (!title.isEmpty()) {
    QLabel* label = toolkit::ui::plainLabel(title, bar);
    follow(label, [](const toolkit::ui::TextRoles& text) { return text.titleLarge; },
           [](const AppColors& colours) { return colours.textPrimary; });
    // As wide as its text, beside the arrow in either direction: a wider
    // label would align a left-to-right title to its far edge.
    row->addWidget(label);
  }
  row->addStretch(1);
  return bar;
}

// The title must give a non-empty text when the bar is built, because the plain overload creates
// no label for an empty one and findChild() would return null.
QWidget* backBar(QWidget* page, std::function<void()> onBack, AppText title) {
  QWidget* bar = backBar(page, std::move(onBack), (AppL10n::of(page).*title)());
  QLabel* label = bar->findChild<QLabel*>();
  showAppTexts(label, [label, title](const AppL10n& texts) { label->setText((texts.*title)()); });
  return bar;
}

QLabel* linkLabel(const QString& text) {
  QLabel* label = toolkit::ui::plainLabel(text);
  follow(
      label,
      [](const toolkit::ui::TextRoles& text) {
        toolkit::ui::TextStyle style = text.bodyMedium;
        // The weight is changed on a copy, so the theme's own bodyMedium stays as it is.
        style.weight = 600;
        return style;
      },
      [](const AppColors&) { return component_colours::accent; });
  return label;
}

FocusableTapTarget* addPromptRow(QVBoxLayout* column, const QString& prompt, const QString& link,
                                 std::function<void()> onTap) {
  // The column must already be installed on a widget, which becomes the row's parent.
  auto* line = new QWidget(column->parentWidget());
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  QLabel* text = toolkit::ui::plainLabel(prompt, line);
  follow(text, [](const toolkit::ui::TextRoles& roles) { return roles.bodyMedium; },
         [](const AppColors& colours) { return colours.textSecondary; });
  // This stretch and its equal after the link centre the pair in the row.
  row->addStretch(1);
  row->addWidget(text);
  auto* target = new FocusableTapTarget(linkLabel(link), std::move(onTap), false, 12, line);
  row->addWidget(target);
  row->addStretch(1);
  column->addWidget(line);
  return target;
}

FocusableTapTarget* addPromptRow(QVBoxLayout* column, AppText prompt, AppText link, std::function<void()> onTap) {
  FocusableTapTarget* target = addPromptRow(column, QString(), QString(), std::move(onTap));
  // Only direct children are searched: the link's label also lies below this row, but inside the
  // tap target, and must not be mistaken for the prompt.
  QLabel* promptLabel = target->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  QLabel* linkText = target->findChild<QLabel*>();
  showAppTexts(target, [promptLabel, linkText, prompt, link](const AppL10n& texts) {
    promptLabel->setText((texts.*prompt)());
    linkText->setText((texts.*link)());
  });
  return target;
}

QLabel* titleLabel(const QString& text, QWidget* page) {
  QLabel* label = toolkit::ui::plainLabel(text, page);
  // Long translations wrap on to further lines, as the column does not scroll sideways.
  label->setWordWrap(true);
  follow(
      label,
      [](const toolkit::ui::TextRoles& roles) {
        toolkit::ui::TextStyle style = roles.headlineMedium;
        style.weight = 700;
        return style;
      },
      [](const AppColors& colours) { return colours.textPrimary; });
  return label;
}

QLabel* subtitleLabel(const QString& text, QWidget* page) {
  QLabel* label = toolkit::ui::plainLabel(text, page);
  label->setWordWrap(true);
  follow(label, [](const toolkit::ui::TextRoles& roles) { return roles.bodyLarge; },
         [](const AppColors& colours) { return colours.textSecondary; });
  return label;
}

}  // namespace morvane
