#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/ui/controls/glyph.h"

class QVBoxLayout;

namespace toolkit::ui {
class ListRow;
}

namespace morvane {

class LocaleBloc;

// The language sheet's list: "System default", then one row per language
// (its own name over its English one), the current choice checked. A tap
// hands the row's choice to onChoose: none for the system row, else the
// language code.
class LanguageSheet final : public QWidget {
  Q_OBJECT

 public:
  LanguageSheet(std::optional<QString> currentCode, std::function<void(std::optional<QString>)> onChoose,
                QWidget* parent = nullptr);

  // The system row first, then the languages in the sheet's order.
  const std::vector<toolkit::ui::ListRow*>& rows() const { return rows_; }
  // The row with the check mark.
  toolkit::ui::ListRow* checkedRow() const { return checked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::ListRow* addRow(QVBoxLayout* list, toolkit::ui::Glyph glyph, const QString& title,
                               const QString& subtitle, bool checked, std::optional<QString> choice);

  std::function<void(std::optional<QString>)> onChoose_;
  std::vector<toolkit::ui::ListRow*> rows_;
  toolkit::ui::ListRow* checked_ = nullptr;
};

// Opens the sheet over anchor's root view with `locale`'s current choice
// checked. A chosen row is applied and stored through `locale`, the sheet
// closes, then afterChoice runs (the drawer below closes). Ends when the
// sheet has gone.
QCoro::Task<> openLanguageSheet(QWidget* anchor, std::shared_ptr<LocaleBloc> locale,
                                std::function<void()> afterChoice);

}  // namespace morvane
