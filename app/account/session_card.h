#pragma once

#include <functional>

#include "app/account/account_item_card.h"
#include "app/account/session.h"

namespace morvane {

inline const QColor kSessionSuccessColour = QColor::fromRgb(0x10B981);

// One signed-in session: a computer glyph, the device's name, when it began;
// the current one in the success colour with its "Current" badge, the others
// with a red sign-out button.
class SessionCard final : public AccountItemCard {
  Q_OBJECT

 public:
  // `onRevoke` is used only for a session that is not the current one.
  SessionCard(const Session& session, std::function<void()> onRevoke, QWidget* parent = nullptr);
};

}  // namespace morvane
