// One statistics event as the host's event channel sends it: a success
// envelope around {"upload", "download", "latency", "uptimeSec"}.
#include <benchmark/benchmark.h>

#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {
namespace {

EncodableValue StatisticsEvent() {
  return EncodableValue(EncodableMap{
      {"upload", int64_t{734'003'200}},
      {"download", int64_t{5'368'709'120}},
      {"latency", int32_t{38}},
      {"uptimeSec", int64_t{86'400}},
  });
}

void BM_EncodeStatisticsEvent(benchmark::State& state) {
  const EncodableValue event = StatisticsEvent();
  size_t bytes = 0;
  for (auto _ : state) {
    auto envelope = StandardMethodCodec::EncodeSuccessEnvelope(event);
    bytes += envelope.size();
    benchmark::DoNotOptimize(envelope);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EncodeStatisticsEvent);

// What the sender does per tick: build the map from its counters, then encode.
void BM_BuildAndEncodeStatisticsEvent(benchmark::State& state) {
  int64_t upload = 0;
  for (auto _ : state) {
    upload += 1500;
    auto envelope = StandardMethodCodec::EncodeSuccessEnvelope(EncodableValue(EncodableMap{
        {"upload", upload},
        {"download", upload * 4},
        {"latency", int32_t{38}},
        {"uptimeSec", int64_t{86'400}},
    }));
    benchmark::DoNotOptimize(envelope);
  }
}
BENCHMARK(BM_BuildAndEncodeStatisticsEvent);

// What the receiver does: decode the envelope and read the four fields.
void BM_DecodeStatisticsEvent(benchmark::State& state) {
  const auto envelope = StandardMethodCodec::EncodeSuccessEnvelope(StatisticsEvent());
  for (auto _ : state) {
    const MethodEnvelope decoded = StandardMethodCodec::DecodeEnvelope(envelope);
    const EncodableValue& event = std::get<MethodSuccess>(decoded).value;
    int64_t sum = 0;
    for (const char* key : {"upload", "download", "latency", "uptimeSec"}) sum += event.Find(key)->LongValue();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * envelope.size()));
}
BENCHMARK(BM_DecodeStatisticsEvent);

}  // namespace
}  // namespace toolkit
