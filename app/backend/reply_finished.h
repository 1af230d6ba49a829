#pragma once

#include <QCoroTask>

class QNetworkReply;

namespace morvane {

// Waits for the reply's end and goes on from the event loop, not from inside
// the reply's finished signal. An abort() emits that signal and then goes on
// using the reply: a caller that ended there and let its client go would
// delete the manager, and with it the reply, under the abort.
QCoro::Task<> replyFinished(QNetworkReply* reply);

}  // namespace morvane
