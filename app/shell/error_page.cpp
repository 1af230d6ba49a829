/*
 * Builds the page for a failed navigation from the error's description alone; the route is not
 * used.
 */
#include "app/shell/error_page.h"

#include "toolkit/ui/controls/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace morvane {

std::unique_ptr<QWidget> buildErrorPage(toolkit::ui::Route&, const toolkit::ui::RouteError& error) {
  auto page = std::make_unique<QWidget>();
  auto* text = toolkit::ui::plainLabel(QStringLiteral("Page not found: ") + error.description());
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  // The page owns the layout and becomes the label's parent.
  auto* layout = new QVBoxLayout(page.get());
  layout->addWidget(text);
  return page;
}

}  // namespace morvane
