/*
 * Times the painters of the home and speed-test screens by drawing them frame by frame into an
 * image in memory. Each benchmark gives runFrames a size and a paint function; runFrames clears
 * the image, opens a painter on it and passes a rising frame number, from which looped works out
 * the animation phases. HomeFrame and SpeedTestFrame stack the same painters on one window-sized
 * image, so their times can be set against those of the single layers. The pixmaps and the text
 * need the application object and the fonts that main sets up before it runs the benchmarks.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "app/connection/visuals/backdrop_gradient_painter.h"
#include "app/connection/visuals/circular_label_painter.h"
#include "app/connection/visuals/connect_ring_painter.h"
#include "app/connection/visuals/particle_network_painter.h"
#include "app/connection/visuals/wave_painter.h"
#include "app/speedtest/glow_blobs_painter.h"
#include "app/speedtest/speed_chart_painter.h"
#include "app/speedtest/speed_gauge_painter.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/theme/bundled_fonts.h"

// One frame of each animated picture at the size its screen gives it, and a
// whole home-screen frame of the animated layers at the window's default
// size (430 x 820). CPU time is the process's: Qt hands large fills to a
// pool of threads. Run by hand:
//   build/default/bench/visuals_benchmark
namespace morvane {
namespace {

const QSize kWindow(430, 820);
const QSize kRing(312, 312);
const QSize kWave(430, 34);
const QSize kGauge(320, 320);
const QSize kChart(430, 96);
const QColor kGreen(0x00, 0xFF, 0x87);
const QColor kAmber(0xFF, 0xB8, 0x00);
const QColor kRed(0xFF, 0x2D, 0x55);
const QColor kPage(0x0F, 0x0F, 0x1A);
// Where the ring sits on the home page: centred, under the header.
const QPoint kRingAt((430 - 312) / 2, 90);
// Seconds of animation per frame at 60 frames a second. Phases follow the frame count, not the
// clock, so a slow machine draws the same pictures as a fast one.
constexpr double kFrame = 1 / 60.0;

// Premultiplied ARGB is a format Qt's raster painter blends into without converting pixels.
QImage canvas(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(kPage);
  return image;
}

// Moves a value on by one frame of a loop of that many seconds.
double looped(double frame, double seconds) { return std::fmod(frame * kFrame / seconds, 1.0); }

// The order is part of the benchmark arguments: 0, 1 and 2 are cast to this type, and the
// argument's name spells out the same mapping.
enum class RingState { idle, busy, connected };

// Builds the ring as it looks at a given frame. At frame 33, which is 0.55 s in, ripple is 0.55 /
// 2.2 = 0.25 and orbit is 0.55 / 0.6, about 0.92. Idle sets neither progress nor spin, so the
// painter's defaults hold there.
ConnectRingPainter ringAt(RingState state, double frame) {
  ConnectRingPainter ring{.ripple = looped(frame, 2.2), .orbit = looped(frame, 0.6),
                          .trackColour = QColor(255, 255, 255, 15)};
  switch (state) {
    case RingState::idle:
      ring.colour = kRed;
      break;
    case RingState::busy:
      // Held at one eased value, so the bar keeps its length and just the phases change from frame
      // to frame.
      ring.progress = toolkit::ui::curves::easeInOutCubic.transform(0.45);
      ring.spin = looped(frame, 3.0);
      ring.colour = kAmber;
      ring.busy = true;
      break;
    case RingState::connected:
      ring.progress = 1;
      ring.spin = looped(frame, 0.85);
      ring.colour = kGreen;
      ring.connected = true;
      break;
  }
  return ring;
}

// The paint function is a template parameter, so the loop calls it directly. Opening and ending
// the painter are timed along with the drawing. The frame number starts at 0 and carries on
// through the run.
template <class Paint>
void runFrames(benchmark::State& state, QSize size, Paint paint) {
  QImage image = canvas(size);
  double frame = 0;
  for (auto _ : state) {
    // Clearing is left out of the timing. Without it, translucent layers would pile up over the
    // frames before.
    state.PauseTiming();
    image.fill(kPage);
    state.ResumeTiming();
    QPainter painter(&image);
    paint(painter, frame++);
    // The painter has to finish before the pixels are handed on as the frame's result.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void ConnectRing(benchmark::State& state) {
  const auto ringState = RingState(state.range(0));
  runFrames(state, kRing, [&](QPainter& painter, double frame) { ringAt(ringState, frame).paint(painter, kRing); });
}
BENCHMARK(ConnectRing)->ArgName("idle0_busy1_connected2")->DenseRange(0, 2)->MeasureProcessCPUTime();

// The bar's glow while the progress moves: a new sweep every frame.
void ConnectRingProgressMoving(benchmark::State& state) {
  runFrames(state, kRing, [&](QPainter& painter, double frame) {
    ConnectRingPainter ring = ringAt(RingState::connected, frame);
    // Runs from 0.45 to just under 1 and jumps back. A pass takes 0.495 s, or 29.7 frames, so
    // passes do not land on the same values: frame 0 gives 0.45, frame 30 about 0.456.
    ring.progress = 0.45 + 0.55 * looped(frame, 0.495);
    ring.paint(painter, kRing);
  });
}
BENCHMARK(ConnectRingProgressMoving)->MeasureProcessCPUTime();

// Built before main runs, and constant: HomeFrame takes a copy to change the colour.
const CircularLabelPainter kLabel{.text = QStringLiteral("TAP TO CONNECT"), .colour = kRed, .radius = 136};

void CircularLabel(benchmark::State& state) {
  // The label takes no phase, so each frame draws the same text again.
  runFrames(state, kRing, [&](QPainter& painter, double) { kLabel.paint(painter, kRing); });
}
BENCHMARK(CircularLabel)->MeasureProcessCPUTime();

void Wave(benchmark::State& state) {
  runFrames(state, kWave, [&](QPainter& painter, double frame) {
    WavePainter{.phase = looped(frame, 1.3), .amplitude = 0.5}.paint(painter, kWave);
  });
}
BENCHMARK(Wave)->MeasureProcessCPUTime();


// Paints the gradients afresh each frame; set against BackdropPicture, it shows what keeping them
// as a pixmap saves.
void BackdropPainter(benchmark::State& state) {
  runFrames(state, kWindow, [&](QPainter& painter, double) { BackdropGradientPainter{}.paint(painter, kWindow); });
}
BENCHMARK(BackdropPainter)->MeasureProcessCPUTime();

// What HomeBackdrop draws per frame: its picture, made once.
QPixmap backdropPicture() {
  QPixmap picture(kWindow);
  // A new pixmap has undefined contents, so it is cleared first. Transparent lets the page colour
  // show wherever the gradients do not cover it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  BackdropGradientPainter{}.paint(painter, kWindow);
  return picture;
}

void BackdropPicture(benchmark::State& state) {
  // Made before the loop, so the cost of painting it is not in the result.
  const QPixmap picture = backdropPicture();
  runFrames(state, kWindow, [&](QPainter& painter, double) { painter.drawPixmap(0, 0, picture); });
}
BENCHMARK(BackdropPicture)->MeasureProcessCPUTime();

void ParticleNetwork(benchmark::State& state) {
  const std::vector<Particle> particles = makeParticles(kParticleCount, kParticleSeed);
  runFrames(state, kWindow, [&](QPainter& painter, double frame) {
    // This painter takes the time in seconds, not a phase that wraps at 1: frame 90 is 1.5.
    ParticleNetworkPainter{particles, frame * kFrame}.paint(painter, kWindow);
  });
}
BENCHMARK(ParticleNetwork)->MeasureProcessCPUTime();

// The animated layers of one home frame, back to front; the caption shows
// unless connected, the wave only while connected (at the card's place).
void HomeFrame(benchmark::State& state) {
  const auto ringState = RingState(state.range(0));
  const std::vector<Particle> particles = makeParticles(kParticleCount, kParticleSeed);
  const QPixmap picture = backdropPicture();
  runFrames(state, kWindow, [&](QPainter& painter, double frame) {
    painter.drawPixmap(0, 0, picture);
    ParticleNetworkPainter{particles, frame * kFrame}.paint(painter, kWindow);
    // The painters draw from their own origin, so each layer is moved into place between save and
    // restore. Without the restore, the wave's offset would be added to the ring's (59, 90).
    painter.save();
    painter.translate(kRingAt);
    const ConnectRingPainter ring = ringAt(ringState, frame);
    ring.paint(painter, kRing);
    if (ringState != RingState::connected) {
      CircularLabelPainter label = kLabel;
      // The caption follows the ring: red when idle, amber when busy.
      label.colour = ring.colour;
      label.paint(painter, kRing);
    }
    painter.restore();
    if (ringState == RingState::connected) {
      painter.save();
      painter.translate(0, 560);
      WavePainter{.phase = looped(frame, 1.3), .amplitude = 0.5}.paint(painter, kWave);
      painter.restore();
    }
  });
}
BENCHMARK(HomeFrame)->ArgName("idle0_busy1_connected2")->DenseRange(0, 2)->MeasureProcessCPUTime();

// One generator serves SpeedGauge and SpeedTestFrame and is never reseeded, so the numbers a
// benchmark gets depend on what ran before it in the process.
GaugeRandom& random() {
  static GaugeRandom generator(5);
  return generator;
}

void SpeedGauge(benchmark::State& state) {
  std::vector<GaugeParticle> particles = makeGaugeParticles(random());
  runFrames(state, kGauge, [&](QPainter& painter, double frame) {
    // Moving the particles is part of each frame's work, so it is timed together with the drawing.
    advanceParticles(particles, 180, SpeedTestPhase::download, random());
    // Swings between 0.50 and 0.60, once in about 126 frames.
    SpeedGaugePainter{.fraction = 0.55 + 0.05 * std::sin(frame / 20),
                      .first = QColor(0x22, 0xD3, 0xEE),
                      .second = QColor(0x3B, 0x82, 0xF6),
                      .pulse = looped(frame, 2.2),
                      .spin = looped(frame, 16),
                      .particles = particles,
                      .active = true,
                      .running = true}
        .paint(painter, kGauge);
  });
}
BENCHMARK(SpeedGauge)->MeasureProcessCPUTime();

void SpeedChart(benchmark::State& state) {
  std::vector<double> samples;
  for (int i = 0; i < 150; ++i) samples.push_back(200 + 40 * std::sin(i / 6.0));
  runFrames(state, kChart, [&](QPainter& painter, double frame) {
    // Replaces the newest sample, so the line changes every frame while the count stays at 150.
    samples.back() = 200 + 40 * std::sin(frame / 6);
    SpeedChartPainter{samples, QColor(0x22, 0xD3, 0xEE), QColor(0x3B, 0x82, 0xF6)}.paint(painter, kChart);
  });
}
BENCHMARK(SpeedChart)->MeasureProcessCPUTime();

void GlowBlobs(benchmark::State& state) {
  runFrames(state, kWindow, [&](QPainter& painter, double frame) {
    GlowBlobsPainter{looped(frame, 16), QColor(0x22, 0xD3, 0xEE)}.paint(painter, kWindow);
  });
}
BENCHMARK(GlowBlobs)->MeasureProcessCPUTime();

// The animated layers of one speed-test frame at the window's size, back to
// front: the blobs, the gauge and the chart at their places on the page.
void SpeedTestFrame(benchmark::State& state) {
  std::vector<GaugeParticle> particles = makeGaugeParticles(random());
  std::vector<double> samples;
  for (int i = 0; i < 150; ++i) samples.push_back(200 + 40 * std::sin(i / 6.0));
  const QColor first(0x22, 0xD3, 0xEE);
  const QColor second(0x3B, 0x82, 0xF6);
  runFrames(state, kWindow, [&](QPainter& painter, double frame) {
    GlowBlobsPainter{looped(frame, 16), first}.paint(painter, kWindow);
    advanceParticles(particles, 180, SpeedTestPhase::download, random());
    painter.save();
    // (430 - 320) / 2 puts the gauge 55 from the left edge.
    painter.translate((kWindow.width() - kGauge.width()) / 2, 120);
    SpeedGaugePainter{.fraction = 0.55 + 0.05 * std::sin(frame / 20),
                      .first = first,
                      .second = second,
                      .pulse = looped(frame, 2.2),
                      .spin = looped(frame, 16),
                      .particles = particles,
                      .active = true,
                      .running = true}
        .paint(painter, kGauge);
    painter.restore();
    samples.back() = 200 + 40 * std::sin(frame / 6);
    painter.save();
    painter.translate(0, 560);
    SpeedChartPainter{samples, first, second}.paint(painter, kChart);
    painter.restore();
  });
}
BENCHMARK(SpeedTestFrame)->MeasureProcessCPUTime();

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plug-in when constructed. A
  // value set by the caller wins; an unset or empty one becomes offscreen, which needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Takes the benchmark flags out of the arguments. What is left over ends the run here, Qt's own
  // options included, so the platform is chosen through the environment variable.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QGuiApplication application(argc, argv);
  toolkit::ui::registerBundledFonts();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
