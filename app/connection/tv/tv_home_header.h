#pragma once

#include <QWidget>
#include <functional>

namespace morvane {

class FocusableCard;

// The TV home's top row: the shield badge, the title and the settings button.
class TvHomeHeader final : public QWidget {
  Q_OBJECT

 public:
  explicit TvHomeHeader(std::function<void()> openSettings, QWidget* parent = nullptr);

  FocusableCard* settingsCard() const { return settings_; }

 private:
  FocusableCard* settings_;
};

}  // namespace morvane
