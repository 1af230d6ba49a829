#include "host/window/tray_tip.h"

namespace morvane::host {

std::u16string CutTrayTip(std::u16string text) {
  if (text.size() <= kMaxTrayTipUnits) return text;
  text.resize(kMaxTrayTipUnits);
  // Half a surrogate pair is not text; the notification area would show garbage.
  if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
  return text;
}

void TrayTip::SetTooltip(std::u16string text) {
  {
    std::lock_guard lock(mutex_);
    pendingText_ = std::move(text);
  }
  PostTipRefresh();
}

std::u16string TrayTip::PendingText() const {
  std::lock_guard lock(mutex_);
  return pendingText_;
}

}  // namespace morvane::host
