#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/l10n/current_app_l10n.h"
#include "app/shell/state/state_subscription.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace toolkit::ui {
class CircularProgress;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class SettingsBloc;
struct SettingsState;

// The frame the devices and sessions screens share: the top bar, then a
// spinner while the list loads empty, the empty view for an empty list, or
// the count line over one card per item. Every state that carries an error
// shows it in a red snack bar; the list stays as it was.
class AccountListPage : public QWidget {
  Q_OBJECT

 public:
  ~AccountListPage() override;

  const std::shared_ptr<SettingsBloc>& bloc() const { return bloc_; }
  bool showsProgress() const;
  bool showsEmptyView() const;
  // Empty unless the list is shown.
  QString countLine() const;
  // The cards shown, top to bottom.
  std::vector<QWidget*> cards() const { return cards_; }
  // The top bar's action; null without one.
  QWidget* action() const { return action_; }

 protected:
  AccountListPage(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, AppText title,
                  QWidget* emptyView, QWidget* action, QWidget* parent);

  // Shows the holder's state now and at each change of it or of the
  // language; the subclass calls it last in its constructor.
  void follow();
  // The items of `state`: their number, the count line and the cards (made
  // without a parent), with each card's item id in the same order.
  struct Items {
    qsizetype count = 0;
    QString countLine{};
    std::vector<QWidget*> cards{};
    std::vector<QString> ids{};
  };
  virtual Items itemsOf(const SettingsState& state) = 0;

  void paintEvent(QPaintEvent* event) override;

 private:
  void showState(const SettingsState& state);
  // The keyboard stays on the row it was on, or, when that item went, moves
  // to the row that took its place (the one before, at the end).
  void refocus(const QString& focusedId, std::size_t focusedIndex);

  std::shared_ptr<SettingsBloc> bloc_;
  QStackedWidget* body_;
  toolkit::ui::CircularProgress* spinner_;
  QWidget* emptyView_;
  QWidget* action_;
  QScrollArea* scroller_;
  QLabel* countLine_ = nullptr;
  std::vector<QWidget*> cards_;
  std::vector<QString> ids_;
  StateSubscription subscription_;
};

}  // namespace morvane
