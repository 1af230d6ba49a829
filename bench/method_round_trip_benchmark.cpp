// One method call from the app's thread to the host's platform thread and
// its reply back, awaited the way app code awaits it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>

#include "toolkit/channels/app_method_channel.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/method_channel.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"

namespace toolkit {
namespace {

void BM_MethodCallRoundTrip(benchmark::State& state) {
  PlatformThread hostThread;
  QtTaskRunner appRunner(QCoreApplication::instance());
  MessengerHub hub(hostThread, appRunner);
  MethodChannel hostChannel(hub.HostSide(), "bench/method");
  hostChannel.SetMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->Success(EncodableValue(true));
  });
  const AppMethodChannel appChannel(hub.AppSide(), "bench/method");

  for (auto _ : state) {
    const EncodableValue reply = QCoro::waitFor(appChannel.invokeMethod("isConnected"));
    if (reply != EncodableValue(true)) {
      state.SkipWithError("unexpected reply");
      break;
    }
  }

  hub.Stop();
  hostThread.Stop();
}
BENCHMARK(BM_MethodCallRoundTrip)->UseRealTime();

}  // namespace
}  // namespace toolkit
