/*
 * Awaits the reply, then a zero-length timer, so that the caller resumes from the event loop.
 */
#include "app/backend/reply_finished.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QNetworkReply>
#include <chrono>

namespace morvane {

QCoro::Task<> replyFinished(QNetworkReply* reply) {
  co_await reply;
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

}  // namespace morvane
