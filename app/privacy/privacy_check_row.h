#pragma once

#include <QWidget>

#include "app/privacy/privacy_check.h"

namespace morvane {

// One check as a rounded card: a green tick or an amber exclamation mark,
// then the title over the detail.
class PrivacyCheckRow final : public QWidget {
 public:
  explicit PrivacyCheckRow(PrivacyCheck check, QWidget* parent = nullptr);

  void setCheck(const PrivacyCheck& check);
  const PrivacyCheck& check() const { return check_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrivacyCheck check_;
};

}  // namespace morvane
