/*
 * Shows a settings-driven list as one of three stacked pages: spinner, empty view or scrolling
 * cards. Once follow has been called, state changes and language changes both lead to showState,
 * which asks the subclass for fresh items and rebuilds the whole list instead of patching it.
 * Because a rebuild destroys the focused button, the focused row is noted beforehand and refocus
 * restores it afterwards. The cards and their ids are kept in two parallel vectors that must stay
 * in step.
 */
#include "app/account/account_list_page.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/components/component_colours.h"
#include "app/components/status_snack_bars.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_top_bar.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/plain_label.h"

namespace morvane {

AccountListPage::AccountListPage(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router,
                                 AppText title, QWidget* emptyView, QWidget* action, QWidget* parent)
    : QWidget(parent),
      bloc_(std::move(bloc)),
      body_(new QStackedWidget(this)),
      spinner_(new toolkit::ui::CircularProgress),
      emptyView_(emptyView),
      action_(action),
      scroller_(new QScrollArea) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* titleLabel = toolkit::ui::plainLabel(QString());
  column->addWidget(settingsTopBar(titleLabel, router, this, action));
  column->addWidget(body_, 1);

  auto* spinnerBox = new QWidget;
  auto* spinnerColumn = new QVBoxLayout(spinnerBox);
  spinner_->setColour(component_colours::accent);
  spinnerColumn->addWidget(spinner_, 0, Qt::AlignCenter);
  // The order of these pages matters: showState selects the spinner as index 0 and the empty view
  // as index 1, and showsProgress tests for index 0.
  body_->addWidget(spinnerBox);
  body_->addWidget(emptyView_);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->viewport()->setAutoFillBackground(false);
  body_->addWidget(scroller_);
  showAppTexts(this, [this, titleLabel, title](const AppL10n& texts) {
    const QString shown = (texts.*title)();
    setAccessibleName(shown);
    titleLabel->setText(shown);
    titleLabel->setAccessibleName(shown);
    spinner_->setAccessibleName(shown);
  });
}

AccountListPage::~AccountListPage() = default;

void AccountListPage::follow() {
  // This reaches the subclass's itemsOf, a virtual call that cannot work while the base
  // constructor runs. That is why the first showing waits for follow.
  showState(bloc_->state());
  subscription_ = bloc_->listen([this](const SettingsState& state) {
    if (state.error) showErrorSnackBar(this, *state.error);
    showState(state);
  });
  // The cards and the count line are made in the language.
  connect(&CurrentAppL10n::instance(), &CurrentAppL10n::changed, this, [this] { showState(bloc_->state()); });
}

bool AccountListPage::showsProgress() const { return body_->currentIndex() == 0; }

bool AccountListPage::showsEmptyView() const { return body_->currentWidget() == emptyView_; }

// The text is given out only while the list page is in front.
QString AccountListPage::countLine() const {
  return body_->currentWidget() == scroller_ && countLine_ ? countLine_->text() : QString();
}

void AccountListPage::showState(const SettingsState& state) {
  // The focus is looked up before anything is deleted, while the old cards and ids still match
  // each other.
  std::optional<QString> focusedId;
  std::size_t focusedIndex = 0;
  const QWidget* focus = QApplication::focusWidget();
  for (std::size_t i = 0; i < cards_.size() && focus != nullptr; ++i) {
    if (cards_[i]->isAncestorOf(focus)) {
      focusedId = ids_[i];
      focusedIndex = i;
    }
  }
  Items items = itemsOf(state);
  if (items.count == 0) {
    // The cards have no parent yet, so any that came with a count of zero must be deleted here or
    // nobody would own them.
    for (QWidget* card : items.cards) delete card;
    cards_.clear();
    ids_.clear();
    // The label belongs to the list deleted on the next line, so the pointer is cleared first.
    countLine_ = nullptr;
    delete scroller_->takeWidget();
    // The spinner needs an empty list as well as the loading status; a reload with items present
    // keeps showing the cards.
    body_->setCurrentIndex(state.status == SettingsStatus::loading ? 0 : 1);
    return;
  }
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(10);
  countLine_ = toolkit::ui::plainLabel(items.countLine, list);
  countLine_->setFont(settingsFont(countLine_, 13));
  alignToLeadingEdge(countLine_);
  QPalette palette = countLine_->palette();
  palette.setColor(QPalette::WindowText, AppColors::of(this).textSecondary);
  countLine_->setPalette(palette);
  column->addWidget(countLine_);
  // Adding a card to the layout makes the list widget its parent, which settles who deletes it.
  for (QWidget* card : items.cards) column->addWidget(card);
  column->addStretch(1);
  cards_ = std::move(items.cards);
  ids_ = std::move(items.ids);
  // takeWidget hands the old list over to the caller, so it is deleted here together with its
  // cards and count line. The members already point to the new widgets by now.
  delete scroller_->takeWidget();
  scroller_->setWidget(list);
  // The page's background shows through the list (setWidget turns filling on).
  list->setAutoFillBackground(false);
  body_->setCurrentWidget(scroller_);
  // Focus is restored last, when the new list is in the scroller and its page is the current one.
  if (focusedId) refocus(*focusedId, focusedIndex);
}

void AccountListPage::refocus(const QString& focusedId, std::size_t focusedIndex) {
  // Picks a card's first enabled child that Tab can reach. A card without an action button may
  // have none, and is then passed over.
  const auto focusable = [](QWidget* card) -> QWidget* {
    for (QWidget* child : card->findChildren<QWidget*>()) {
      if ((child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && child->isEnabled()) return child;
    }
    return nullptr;
  };
  std::vector<std::size_t> order;
  if (const auto same = std::find(ids_.begin(), ids_.end(), focusedId); same != ids_.end()) {
    // If the item is still there, its own card is the sole candidate: should it have nothing to
    // focus, the focus does not jump to another row.
    order.push_back(std::size_t(same - ids_.begin()));
  } else {
    // The rows after the removed one move up into its place.
    for (std::size_t i = focusedIndex; i < cards_.size(); ++i) order.push_back(i);
    // Then the rows before it, nearest first. With row 2 of four removed, three remain and the
    // order is 2, 1, 0; with the last row removed it is 2, 1, 0 as well, starting here from min(3,
    // 3). Testing before decrementing lets the unsigned index stop at 0 without wrapping round.
    for (std::size_t i = std::min(focusedIndex, cards_.size()); i-- > 0;) order.push_back(i);
  }
  for (const std::size_t i : order) {
    if (QWidget* target = focusable(cards_[i])) {
      target->setFocus(Qt::OtherFocusReason);
      scroller_->ensureWidgetVisible(cards_[i]);
      return;
    }
  }
}

void AccountListPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_account_list_page.cpp"
