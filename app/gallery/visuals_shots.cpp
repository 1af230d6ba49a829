/*
 * Draws the app's custom painters at chosen moments of their animations, several to a picture. A
 * shot's builder makes a list of cells, each a caption, a size and a paint function, and gives it
 * to a Sheet, which lays them out in rows. Animation values such as spin, phase and time are
 * constants, and the particles come from fixed seeds, so nothing here depends on a clock. The
 * Sheet doesn't work out its own size: each shot's QSize has to fit its columns, rows and
 * captions.
 */
#include "app/gallery/visuals_shots.h"

#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "app/connection/visuals/backdrop_gradient_painter.h"
#include "app/connection/visuals/circular_label_painter.h"
#include "app/connection/visuals/connect_ring_painter.h"
#include "app/connection/visuals/particle_network_painter.h"
#include "app/connection/visuals/wave_painter.h"
#include "app/gallery/app_looks.h"
#include "app/l10n/current_app_l10n.h"
#include "app/speedtest/glow_blobs_painter.h"
#include "app/speedtest/speed_chart_painter.h"
#include "app/speedtest/speed_gauge_painter.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

using toolkit::ui::Shot;
using toolkit::ui::ShotContext;

const QColor kGreen(0x00, 0xFF, 0x87);
const QColor kAmber(0xFF, 0xB8, 0x00);
const QColor kRed(0xFF, 0x2D, 0x55);
// The speed test's screen is near-black in every theme.
const QColor kSpeedBackground(0x07, 0x09, 0x12);
// The height of the caption strip under each cell; the shots add it once per row when they work
// out their height.
constexpr int kCaption = 22;

// A sheet of cells, each a painter's picture with a caption under it.
class Sheet final : public QWidget {
 public:
  struct Cell {
    QString caption;
    QSize size;
    std::function<void(QPainter&, QSizeF, const QWidget&)> paint;
  };

  // The number of columns must be above zero, as the layout divides by it. Without a background
  // the sheet takes the page colour of the look it is shown in; with one it is the same in every
  // look.
  Sheet(QString name, int columns, std::optional<QColor> background, std::vector<Cell> cells)
      : columns_(columns), background_(background), cells_(std::move(cells)) {
    setAccessibleName(name);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const AppColors colours = AppColors::of(this);
    painter.fillRect(rect(), background_.value_or(colours.background));
    QFont font = toolkit::ui::themeOf(this).text.labelMedium.font();
    painter.setFont(font);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
      const Cell& cell = cells_[i];
      // Starts a new row after every columns_ cells, below the tallest cell of the row just ended.
      // In the ring sheet, cell 3 returns to x 0 and moves down by 312 + 22 = 334.
      if (i > 0 && i % size_t(columns_) == 0) {
        x = 0;
        y += rowHeight;
        rowHeight = 0;
      }
      // Save and restore keep one cell's work from reaching the next: the shift, the clip and any
      // pen or font the painter set are undone, and the caption is drawn in the sheet's own
      // coordinates and font.
      painter.save();
      painter.translate(x, y);
      // Set after the shift, so the rectangle is the cell's own. A painter that draws past its
      // size can't spill into a neighbour or a caption.
      painter.setClipRect(QRect(QPoint(0, 0), cell.size));
      cell.paint(painter, QSizeF(cell.size), *this);
      painter.restore();
      // A fixed background doesn't follow the theme, so its captions are a translucent white
      // rather than the theme's text colour.
      painter.setPen(background_ ? QColor(255, 255, 255, 150) : colours.textSecondary);
      painter.drawText(QRect(x, y + cell.size.height(), cell.size.width(), kCaption), Qt::AlignCenter, cell.caption);
      x += cell.size.width();
      rowHeight = std::max(rowHeight, cell.size.height() + kCaption);
    }
  }

 private:
  int columns_;
  std::optional<QColor> background_;
  std::vector<Cell> cells_;
};

// Wraps a painter that needs nothing from the theme. The painter is copied into the function,
// which lives as long as the sheet, and its paint must be const because the lambda isn't mutable.
template <class Painter>
Sheet::Cell cell(QString caption, QSize size, Painter painter) {
  return {std::move(caption), size, [painter](QPainter& qp, QSizeF at, const QWidget&) { painter.paint(qp, at); }};
}

// A faint track that shows on either kind of page: black at 18 of 255, about 7 %, on a light theme
// and white at 15, about 6 %, on a dark one.
QColor trackColourOf(const QWidget& view) {
  return toolkit::ui::themeOf(&view).brightness == toolkit::ui::Brightness::Light ? QColor(0, 0, 0, 18)
                                                                                   : QColor(255, 255, 255, 15);
}

// A ring with the caption over it, as the connect section shows it.
Sheet::Cell ringCell(QString caption, ConnectRingPainter ring, QString label) {
  return {std::move(caption), QSize(312, 312), [ring, label](QPainter& qp, QSizeF at, const QWidget& view) {
            // The track colour depends on the theme, which is known only once the view is on show,
            // so it is set at each paint on a copy; the captured ring is const.
            ConnectRingPainter shown = ring;
            shown.trackColour = trackColourOf(view);
            shown.paint(qp, at);
            const CircularLabelPainter caption{.text = label,
                                               .colour = ring.colour,
                                               .radius = 136,
                                               .fontFamily = toolkit::ui::themeOf(&view).fontFamily};
            caption.paint(qp, at);
          }};
}

Shot ringShot() {
  // Nine cells in three columns: 3 * 312 = 936 wide, and three rows of 334 make 1002 high. A tenth
  // cell would need another row here.
  return {QStringLiteral("home-ring"), QSize(936, 3 * (312 + kCaption)), [](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            const AppL10n& texts = CurrentAppL10n::instance().texts();
            const QString tap = texts.tapToConnect().toUpper();
            const QString connecting = texts.connecting().toUpper();
            // Half-way from the busy cells' 0.45 to the full ring's 1, taken before easing: 0.45 +
            // 0.55 / 2 = 0.725. The curve is applied afterwards, as it is for 0.45.
            const double eased = toolkit::ui::curves::easeInOutCubic.transform(0.725);
            // A field that isn't named keeps its painter's default, which is how the
            // reduced-motion cells leave out ripple, spin and orbit. Named fields must stay in the
            // order the painter declares them, or this won't compile. An empty last argument gives
            // a ring without a label.
            std::vector<Sheet::Cell> cells{
                ringCell(QStringLiteral("idle"), {.ripple = 0.15, .colour = kRed}, tap),
                ringCell(QStringLiteral("busy, spin 0.1"),
                         {.progress = toolkit::ui::curves::easeInOutCubic.transform(0.45), .ripple = 0.3, .spin = 0.1,
                          .colour = kAmber, .busy = true},
                         connecting),
                ringCell(QStringLiteral("busy, spin 0.6"),
                         {.progress = toolkit::ui::curves::easeInOutCubic.transform(0.45), .ripple = 0.8, .spin = 0.6,
                          .colour = kAmber, .busy = true},
                         connecting),
                ringCell(QStringLiteral("connected, spin 0"), {.progress = 1, .colour = kGreen, .connected = true}, {}),
                ringCell(QStringLiteral("connected, spin 0.33, orbit 0.5"),
                         {.progress = 1, .ripple = 0.4, .spin = 0.33, .orbit = 0.5, .colour = kGreen, .connected = true},
                         {}),
                ringCell(QStringLiteral("connected, spin 0.7, orbit 0.8"),
                         {.progress = 1, .ripple = 0.8, .spin = 0.7, .orbit = 0.8, .colour = kGreen, .connected = true},
                         {}),
                ringCell(QStringLiteral("busy to connected, half-way"),
                         {.progress = eased, .ripple = 0.6, .spin = 0.2, .orbit = 0.3, .colour = kGreen, .connected = true},
                         {}),
                ringCell(QStringLiteral("reduced motion, idle"), {.colour = kRed}, tap),
                ringCell(QStringLiteral("reduced motion, connected"), {.progress = 1, .colour = kGreen, .connected = true},
                         {}),
            };
            return new Sheet(QStringLiteral("Connect ring"), 3, std::nullopt, std::move(cells));
          }};
}

Shot waveShot() {
  // Three amplitudes with two phases each make the six rows in the height. The captions aren't
  // translated and no app text is read, so the context goes unused.
  return {QStringLiteral("home-wave"), QSize(430, 6 * (34 + kCaption)), [](const ShotContext&) -> QWidget* {
            std::vector<Sheet::Cell> cells;
            for (double amplitude : {0.0, 0.5, 1.0}) {
              for (double phase : {0.0, 0.5}) {
                cells.push_back(cell(QStringLiteral("amplitude %1, phase %2").arg(amplitude).arg(phase), QSize(430, 34),
                                     WavePainter{.phase = phase, .amplitude = amplitude}));
              }
            }
            return new Sheet(QStringLiteral("Traffic wave"), 1, std::nullopt, std::move(cells));
          }};
}

Shot layersShot() {
  return {QStringLiteral("home-layers"), QSize(860, 820 + kCaption), [](const ShotContext&) -> QWidget* {
            // Made once and copied into both cells, so the same particles appear at 0 and at 30
            // seconds and only the time differs.
            const std::vector<Particle> particles = makeParticles(kParticleCount, kParticleSeed);
            std::vector<Sheet::Cell> cells;
            for (double t : {0.0, 30.0}) {
              // The backdrop is painted first and the particles over it; the other way round it
              // could cover them.
              cells.push_back({QStringLiteral("backdrop and particles, t = %1 s").arg(t), QSize(430, 820),
                               [particles, t](QPainter& qp, QSizeF at, const QWidget&) {
                                 BackdropGradientPainter{}.paint(qp, at);
                                 ParticleNetworkPainter{particles, t}.paint(qp, at);
                               }});
            }
            return new Sheet(QStringLiteral("Home backdrop"), 2, std::nullopt, std::move(cells));
          }};
}

struct PhaseColours {
  QString name;
  QColor first;
  QColor second;
};

// The order counts: the chart and the blobs take index 0 as download and index 1 as upload. The
// list is made on the first call and then kept, so references to its entries stay valid.
const std::vector<PhaseColours>& phaseColours() {
  static const std::vector<PhaseColours> colours{
      {QStringLiteral("download"), QColor(0x22, 0xD3, 0xEE), QColor(0x3B, 0x82, 0xF6)},
      {QStringLiteral("upload"), QColor(0xA8, 0x55, 0xF7), QColor(0x63, 0x66, 0xF1)},
  };
  return colours;
}

Shot gaugeShot() {
  return {QStringLiteral("speed-gauge"), QSize(960, 2 * (320 + kCaption)), [](const ShotContext&) -> QWidget* {
            // The fixed seed gives the same particles on each run, and all the gauges share the
            // one set.
            GaugeRandom random(5);
            const std::vector<GaugeParticle> particles = makeGaugeParticles(random);
            std::vector<Sheet::Cell> cells;
            for (const PhaseColours& colours : phaseColours()) {
              // Three fractions fill the three columns, so each phase gets a row of its own: 2 *
              // (320 + 22) = 684 high.
              for (double fraction : {0.0, 0.5, 1.0}) {
                // A gauge at 0 is shown at rest, neither active nor running, and its caption
                // leaves out ", running".
                const bool moving = fraction > 0;
                cells.push_back(cell(QStringLiteral("%1 colours, fraction %2%3")
                                         .arg(colours.name)
                                         .arg(fraction)
                                         .arg(moving ? QStringLiteral(", running") : QString()),
                                     QSize(320, 320),
                                     SpeedGaugePainter{.fraction = fraction,
                                                       .first = colours.first,
                                                       .second = colours.second,
                                                       .pulse = 0.5,
                                                       .spin = 0.3,
                                                       .particles = particles,
                                                       .active = moving,
                                                       .running = moving}));
              }
            }
            return new Sheet(QStringLiteral("Speed gauge"), 3, kSpeedBackground, std::move(cells));
          }};
}

// A rise that levels off towards top, with a ripple of up to 8 % either way. For a top of 240,
// sample 0 is 0 and sample 25 about 151. The ripple rides on the ramp, so top is the level it
// settles around and not a cap: late samples reach about 256.
std::vector<double> rampWithRipples(double top) {
  std::vector<double> samples;
  // The divisors are doubles on purpose: whole-number division would turn the smooth curve into
  // steps.
  for (int i = 0; i < 120; ++i) samples.push_back(top * (1 - std::exp(-i / 25.0)) * (1 + 0.08 * std::sin(i / 4.0)));
  return samples;
}

Shot chartShot() {
  return {QStringLiteral("speed-chart"), QSize(430, 4 * (96 + kCaption)), [](const ShotContext&) -> QWidget* {
            const PhaseColours& download = phaseColours()[0];
            const PhaseColours& upload = phaseColours()[1];
            std::vector<double> firstSamples = rampWithRipples(35);
            // Keeps the first 40 of the 120 samples, so this series ends while still climbing, at
            // about 27 of 35.
            firstSamples.resize(40);
            // The last two cells are edge cases: a series whose highest value is 0, and one with
            // too few points for a line. The parentheses in vector(60, 0.0) matter, as braces
            // would give the two samples 60 and 0; {12.0} is a single sample.
            std::vector<Sheet::Cell> cells{
                cell(QStringLiteral("download, 120 samples up to 240 Mbit/s"), QSize(430, 96),
                     SpeedChartPainter{rampWithRipples(240), download.first, download.second}),
                cell(QStringLiteral("upload, 40 samples"), QSize(430, 96),
                     SpeedChartPainter{firstSamples, upload.first, upload.second}),
                cell(QStringLiteral("all samples 0"), QSize(430, 96),
                     SpeedChartPainter{std::vector<double>(60, 0.0), download.first, download.second}),
                cell(QStringLiteral("one sample: nothing"), QSize(430, 96),
                     SpeedChartPainter{{12.0}, download.first, download.second}),
            };
            return new Sheet(QStringLiteral("Speed chart"), 1, kSpeedBackground, std::move(cells));
          }};
}

Shot blobsShot() {
  return {QStringLiteral("speed-blobs"), QSize(1290, 820 + kCaption), [](const ShotContext&) -> QWidget* {
            const PhaseColours& download = phaseColours()[0];
            const PhaseColours& upload = phaseColours()[1];
            // Each cell is a whole phone screen of 430 by 820, so three of them side by side need
            // the 1290 width.
            std::vector<Sheet::Cell> cells{
                cell(QStringLiteral("download colour, spin 0"), QSize(430, 820), GlowBlobsPainter{0, download.first}),
                cell(QStringLiteral("download colour, spin 0.25"), QSize(430, 820), GlowBlobsPainter{0.25, download.first}),
                cell(QStringLiteral("upload colour, spin 0.75"), QSize(430, 820), GlowBlobsPainter{0.75, upload.first}),
            };
            return new Sheet(QStringLiteral("Speed test background"), 3, kSpeedBackground, std::move(cells));
          }};
}

}  // namespace

// Only the shots are made here; their sheets and particles are created when a builder runs.
void registerVisualsShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(ringShot());
  registry.addShot(waveShot());
  registry.addShot(layersShot());
  registry.addShot(gaugeShot());
  registry.addShot(chartShot());
  registry.addShot(blobsShot());
}

}  // namespace morvane
