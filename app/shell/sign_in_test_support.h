#pragma once

#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <vector>

#include "app/components/app_text_field.h"
#include "app/components/terms_checkbox_row.h"
#include "toolkit/plugins/url_launcher.h"
#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {

// Records the addresses the app asks the desktop to open; opens none.
class RecordingUrlLauncher final : public toolkit::UrlLauncher {
 public:
  std::vector<QUrl> launched;
  QCoro::Task<bool> launch(QUrl url) override {
    launched.push_back(url);
    co_return true;
  }
};

// Types `text` into the field as a user does, after clicking into it.
inline void typeInto(AppTextField& field, const QString& text) {
  QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
  field.lineEdit()->selectAll();
  QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field.lineEdit(), text);
}

inline void tick(TermsCheckboxRow& row) { QTest::mouseClick(row.checkBox(), Qt::LeftButton); }

// The snack bar the root view of `anchor` shows now, if any.
inline const toolkit::ui::SnackBar* shownSnackBar(QWidget* anchor) {
  return toolkit::ui::SnackBarHost::of(anchor).queue().current();
}

}  // namespace morvane
