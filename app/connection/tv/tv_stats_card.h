#pragma once

#include <QWidget>
#include <array>

#include "app/connection/tv/tv_home_look.h"

namespace morvane {

// The TV home's figures: upload, download and ping side by side.
class TvStatsCard final : public QWidget {
  Q_OBJECT

 public:
  explicit TvStatsCard(QWidget* parent = nullptr);

  void showState(const VpnState& state);
  const TvStatFigures& figures() const { return figures_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TvStatFigures figures_;
};

}  // namespace morvane
