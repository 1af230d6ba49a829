#pragma once

// The wire contract between the app and the host's VPN plug-in, for both
// sides. Texts that cross the channels are UTF-8.
//
// Order of replies and events as the app sees them:
// - connect or switchServer that succeeds: "connecting", "connected", then
//   the null reply;
// - one that fails (but with INVALID_ARGS): "connecting", the error reply,
//   then "failed" with its reason;
// - disconnect: "disconnecting", "idle", then the null reply;
// - connects the host starts by itself: the same events, without a reply.
// Events are sent only while the app listens; nothing is queued or replayed.

#include "contract/vpn_channels.h"
#include "contract/vpn_errors.h"
#include "contract/vpn_methods.h"
#include "contract/vpn_stats_events.h"
#include "contract/vpn_status_events.h"
