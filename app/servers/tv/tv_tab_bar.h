#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace morvane {

class FocusableCard;

// The TV chooser's tabs: a row of pills, the selected one in the accent colour.
class TvTabBar final : public QWidget {
  Q_OBJECT

 public:
  TvTabBar(int selected, const QStringList& labels, std::function<void(int index)> choose, QWidget* parent = nullptr);

  void setSelected(int selected);
  int selected() const { return selected_; }
  const std::vector<FocusableCard*>& pills() const { return pills_; }

 private:
  int selected_;
  std::vector<FocusableCard*> pills_;
};

}  // namespace morvane
