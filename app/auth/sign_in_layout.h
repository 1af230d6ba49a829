#pragma once

#include <QString>
#include <functional>

#include "app/l10n/current_app_l10n.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace toolkit::ui {
class IconButton;
}

namespace morvane {

class FocusableTapTarget;

// The sign-in screens' shared pieces, built on `page`.

// A vertically scrolling column inside 24 pixels of side padding; the page's
// background shows through. Returns the column to fill.
QVBoxLayout* scrollingColumn(QWidget* page);

// A back arrow (mirrored right to left) that runs `onBack`, with an optional
// title beside it: the screens' app bar.
QWidget* backBar(QWidget* page, std::function<void()> onBack, const QString& title = {});
// The same with a title of the table, in the language as it changes.
QWidget* backBar(QWidget* page, std::function<void()> onBack, AppText title);

// Adds a centred "prompt link" line to `column`: the prompt, then a
// keyboard-reachable link, which it returns.
FocusableTapTarget* addPromptRow(QVBoxLayout* column, const QString& prompt, const QString& link,
                                 std::function<void()> onTap);
// The same with texts of the table, in the language as it changes.
FocusableTapTarget* addPromptRow(QVBoxLayout* column, AppText prompt, AppText link, std::function<void()> onTap);

// The accent link text of a FocusableTapTarget.
QLabel* linkLabel(const QString& text);

// Titles and body texts in the page's colours, following theme changes.
QLabel* titleLabel(const QString& text, QWidget* page);
QLabel* subtitleLabel(const QString& text, QWidget* page);

}  // namespace morvane
