// The reader's fuzzer starts from these seeds: answers that each take the
// reader down a framing of its own.
#include <gtest/gtest.h>

#include "app/speedtest/http/http_response_reader.h"
#include "toolkit/testing/fuzz_seed.h"

namespace morvane {
namespace {

TEST(HttpFuzzSeedsTest, EverySeedIsAWholeAnswer) {
  struct Expected {
    const char* seed;
    int status;
    std::int64_t body;
  };
  for (const Expected& expected : {Expected{"content_length.http", 200, 16}, Expected{"chunked.http", 200, 14},
                                   Expected{"interim.http", 206, 3}, Expected{"until_close.http", 200, 39},
                                   Expected{"no_content.http", 204, 0}}) {
    HttpResponseReader reader;
    const std::int64_t body = reader.take(toolkit::fuzzSeed(expected.seed));
    reader.connectionClosed();
    EXPECT_EQ(reader.stage(), HttpResponseReader::Stage::Done) << expected.seed;
    EXPECT_EQ(reader.status(), expected.status) << expected.seed;
    EXPECT_EQ(body, expected.body) << expected.seed;
  }
}

}  // namespace
}  // namespace morvane
