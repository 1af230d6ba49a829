#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace morvane {

class QuickActionGrid;
class TvStatsCard;

// The TV home's right side: the figures over the shortcuts, centred.
class TvSideColumn final : public QWidget {
  Q_OBJECT

 public:
  explicit TvSideColumn(std::function<void(const QString& location)> push, QWidget* parent = nullptr);

  TvStatsCard* stats() const { return stats_; }
  QuickActionGrid* actions() const { return actions_; }

 private:
  TvStatsCard* stats_;
  QuickActionGrid* actions_;
};

}  // namespace morvane
