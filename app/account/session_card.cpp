/*
 * Maps a Session onto the look and the action that AccountItemCard is built from; the card adds no
 * behaviour of its own. Both helpers test `isCurrent`, so a card has either the badge or the
 * sign-out action.
 */
#include "app/account/session_card.h"

#include "app/account/account_texts.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"

namespace morvane {
namespace {

namespace session_glyph {
inline constexpr toolkit::ui::Glyph computer{0xe30a};
inline constexpr toolkit::ui::Glyph logout{0xe9ba};
}  // namespace session_glyph

AccountItemLook sessionLook(const Session& session) {
  AccountItemLook look{.icon = session_glyph::computer,
                       .title = session.deviceName,
                       .detail = sessionStartText(session.createdAt),
                       .highlight = kSessionSuccessColour};
  if (session.isCurrent) look.badge = CurrentAppL10n::instance().texts().current();
  return look;
}

// The callback is dropped for the current session, which therefore cannot be ended from its own
// card.
std::optional<AccountItemAction> sessionRevocation(const Session& session, std::function<void()> onRevoke) {
  if (session.isCurrent) return std::nullopt;
  // The label carries the device's name, which tells the sign-out buttons of several cards apart.
  return AccountItemAction{session_glyph::logout,
                           CurrentAppL10n::instance().texts().signOut() + ": " + session.deviceName,
                           std::move(onRevoke)};
}

}  // namespace

SessionCard::SessionCard(const Session& session, std::function<void()> onRevoke, QWidget* parent)
    : AccountItemCard(sessionLook(session), sessionRevocation(session, std::move(onRevoke)), parent) {}

}  // namespace morvane

#include "moc_session_card.cpp"
