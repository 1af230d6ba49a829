#include "app/connection/tv/tv_side_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/components/focusable_card.h"
#include "app/connection/tv/quick_action_grid.h"
#include "app/connection/tv/tv_stats_card.h"

namespace morvane {

TvSideColumn::TvSideColumn(std::function<void(const QString& location)> push, QWidget* parent)
    : QWidget(parent), stats_(new TvStatsCard), actions_(new QuickActionGrid(std::move(push))) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 32, 0);
  column->setSpacing(0);
  column->addStretch(1);
  // The shortcuts' cards keep room for their focus glow round their boxes:
  // the figures line up with the boxes.
  const int glowRoom = FocusableCard::kGlowRoom + int(FocusableCard::kBorderWidth);
  auto* statsRow = new QHBoxLayout;
  statsRow->setContentsMargins(glowRoom, 0, glowRoom, 0);
  statsRow->addWidget(stats_);
  column->addLayout(statsRow);
  column->addSpacing(16 - glowRoom > 0 ? 16 - glowRoom : 0);
  column->addWidget(actions_);
  column->addStretch(1);
}

}  // namespace morvane

#include "moc_tv_side_column.cpp"
