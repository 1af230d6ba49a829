#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>

#include "app/backend/trusted_authorities.h"

namespace morvane {
namespace {

// Alone in its program: the reading happens once per process, at the first
// call, which must find the pool's one worker busy.
TEST(SystemAuthoritiesTest, AreReadOnceOnAWorkerThreadNeverTheCallers) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setMaxThreadCount(1);
  QSemaphore busy;
  QSemaphore release;
  const auto occupy = [&] {
    pool.start([&] {
      busy.release();
      release.acquire();
    });
    busy.acquire();
  };

  occupy();
  QFuture<QList<QSslCertificate>> first = systemAuthorities();
  EXPECT_FALSE(first.isFinished()) << "read on the caller's thread";
  release.release();
  first.waitForFinished();
  EXPECT_FALSE(first.result().isEmpty());
  EXPECT_EQ(first.result(), QSslConfiguration::systemCaCertificates());

  occupy();
  EXPECT_TRUE(systemAuthorities().isFinished()) << "read again";
  release.release();
  pool.waitForDone();
}

}  // namespace
}  // namespace morvane
