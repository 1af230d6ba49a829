#pragma once

#include <QWidget>

namespace morvane {

// The privacy page's blocked-ads total: the icon and "Ads & Trackers
// Blocked" over the total in large green figures; shown also at 0.
class PrivacyBlockedCard final : public QWidget {
 public:
  explicit PrivacyBlockedCard(QWidget* parent = nullptr);

  void setTotal(qint64 total);
  qint64 total() const { return total_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qint64 total_ = 0;
};

}  // namespace morvane
