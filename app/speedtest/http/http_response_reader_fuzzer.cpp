// Feeds arbitrary bytes to the response reader, whole and split where the
// first byte says. It must never crash, both ways must read the same
// answer, and the count never exceeds what came in.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/speedtest/http/http_response_reader.h"

namespace {

using morvane::HttpResponseReader;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "http_response_reader_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HttpResponseReader whole;
  const std::int64_t wholeBody = whole.take(bytes);
  whole.connectionClosed();

  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  HttpResponseReader split;
  std::int64_t splitBody = split.take(bytes.substr(0, cut));
  splitBody += split.take(bytes.substr(cut));
  split.connectionClosed();

  if (wholeBody != splitBody || whole.stage() != split.stage() || whole.status() != split.status()) {
    Fail("a split changed the answer");
  }
  if (wholeBody < 0 || std::size_t(wholeBody) > size) Fail("more body than bytes");
  if (whole.stage() != HttpResponseReader::Stage::Done && whole.stage() != HttpResponseReader::Stage::Failed) {
    Fail("an answer neither done nor failed at the connection's end");
  }
  if (whole.stage() == HttpResponseReader::Stage::Done && (whole.status() < 200 || whole.status() > 599)) {
    Fail("a finished answer without a final status");
  }
  return 0;
}
