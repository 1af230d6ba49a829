#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The app side of the channels delivers through Qt's event loop, so the
// benchmarks need the application object that owns it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QCoreApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
