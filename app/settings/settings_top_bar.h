#pragma once

class QLabel;
class QWidget;

namespace toolkit::ui {
class Router;
}

namespace morvane {

// The settings pages' top bar: a way back when there is a page to go back
// to, the title (the label is taken over and kept in the theme's colours)
// and, at the end edge, an optional action the bar takes over.
QWidget* settingsTopBar(QLabel* title, toolkit::ui::Router& router, QWidget* parent, QWidget* action = nullptr);

}  // namespace morvane
