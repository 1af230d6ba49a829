#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "toolkit/ui/controls/glyph.h"

class QLabel;

namespace toolkit::ui {
class IconButton;
}

namespace morvane {

// What one device or session card shows.
struct AccountItemLook {
  toolkit::ui::Glyph icon{};
  QString title{};
  QString detail{};
  // The current item's badge; its border and badge take `highlight`.
  std::optional<QString> badge{};
  QColor highlight{};
};

// The red button of an item that is not the current one.
struct AccountItemAction {
  toolkit::ui::Glyph glyph{};
  QString accessibleName{};
  std::function<void()> onTap{};
};

// A rounded card: the icon, the title with the current item's badge, the
// detail line below, and at the end edge the action when there is one.
class AccountItemCard : public QWidget {
  Q_OBJECT

 public:
  AccountItemCard(const AccountItemLook& look, std::optional<AccountItemAction> action, QWidget* parent = nullptr);

  QString title() const;
  QString detail() const;
  // Empty without a badge.
  QString badge() const;
  QColor borderColour() const;
  // Null without an action.
  toolkit::ui::IconButton* actionButton() const { return action_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AccountItemLook look_;
  QLabel* title_;
  QLabel* detail_;
  toolkit::ui::IconButton* action_ = nullptr;
};

}  // namespace morvane
