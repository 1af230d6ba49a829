#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace morvane::host {

inline constexpr std::u16string_view kDefaultTrayTip = u"Morvane VPN";
// The notification area holds 128 units with the terminating NUL.
inline constexpr std::size_t kMaxTrayTipUnits = 127;

// `text` cut to what the notification area shows, never inside a surrogate pair.
std::u16string CutTrayTip(std::u16string text);

// The tray icon's tip as any thread may set it: the text waits under a lock
// and the icon's own thread applies it after a refresh request.
class TrayTip {
 public:
  virtual ~TrayTip() = default;
  TrayTip(const TrayTip&) = delete;
  TrayTip& operator=(const TrayTip&) = delete;

  // Safe from any thread.
  void SetTooltip(std::u16string text);
  std::u16string PendingText() const;

 protected:
  TrayTip() = default;
  // Asks the icon's thread to apply the pending text; called from any thread.
  virtual void PostTipRefresh() = 0;

 private:
  mutable std::mutex mutex_;
  std::u16string pendingText_{kDefaultTrayTip};
};

}  // namespace morvane::host
