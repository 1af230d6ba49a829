#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace morvane {

class FocusableCard;

// The TV home's shortcuts, two to a row: Locations, Devices, Settings. Each
// pushes its route when activated.
class QuickActionGrid final : public QWidget {
  Q_OBJECT

 public:
  explicit QuickActionGrid(std::function<void(const QString& location)> push, QWidget* parent = nullptr);

  const std::vector<FocusableCard*>& tiles() const { return tiles_; }

 private:
  std::vector<FocusableCard*> tiles_;
};

}  // namespace morvane
