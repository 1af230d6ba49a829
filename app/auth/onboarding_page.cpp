/*
 * Lays out one onboarding page: a painted badge with the title and body below it, centred
 * vertically. The content is fixed when the page is built; only the text styles follow the theme,
 * through restyle.
 */
#include "app/auth/onboarding_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/paint/gaussian_glow.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr double kCircleDiameter = 136;
constexpr double kGlyphSize = 64;
constexpr double kGlowSigma = 26;

// The page's icon: a tinted circle with a glow around it.
class IconBadge final : public QWidget {
 public:
  IconBadge(toolkit::ui::Glyph glyph, const QColor& accent, QWidget* parent)
      : QWidget(parent), glyph_(glyph), accent_(accent) {
    // Sized to the glow, not the circle, so the glow is not cut off at the widget's edge. Each
    // unit of kGlowReach adds 52 pixels to the side.
    const int side = int(2 * toolkit::ui::kGlowReach * kGlowSigma);
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    QColor glow = accent_;
    glow.setAlphaF(0.45);
    // Painted back to front: glow, then the translucent circle that lets it show through, then the
    // glyph.
    toolkit::ui::paintGaussianGlow(painter, centre, kGlowSigma, glow);
    QColor tint = accent_;
    tint.setAlphaF(0.16);
    QColor rim = accent_;
    rim.setAlphaF(0.5);
    // The pen straddles the outline, so a radius of 68 reaches out to 68.75.
    painter.setPen(QPen(rim, 1.5));
    painter.setBrush(tint);
    painter.drawEllipse(centre, kCircleDiameter / 2, kCircleDiameter / 2);
    // Starts 32 up and left of the centre, which puts the 64 square in the middle.
    const QRectF box(centre - QPointF(kGlyphSize, kGlyphSize) / 2, QSizeF(kGlyphSize, kGlyphSize));
    toolkit::ui::paintGlyph(painter, box, glyph_, kGlyphSize, accent_);
  }

 private:
  toolkit::ui::Glyph glyph_;
  QColor accent_;
};

}  // namespace

OnboardingPage::OnboardingPage(const OnboardingPageContent& content, QWidget* parent)
    : QWidget(parent),
      title_(centredLabel(content.title, this)),
      body_(centredLabel(content.body, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 0, 32, 0);
  column->setSpacing(0);
  // Matched by the stretch at the end, which keeps the block in the middle.
  column->addStretch();
  column->addWidget(new IconBadge(content.icon, content.accent, this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(title_);
  column->addSpacing(12);
  column->addWidget(body_);
  column->addStretch();
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();
}

void OnboardingPage::restyle() {
  const toolkit::ui::TextRoles& text = toolkit::ui::themeOf(this).text;
  toolkit::ui::TextStyle title = text.headlineSmall;
  title.weight = 700;
  // The colours are fixed because the onboarding screen paints the same dark background in every
  // theme.
  styleLabel(title_, title, Qt::white);
  styleLabel(body_, text.bodyLarge, QColor::fromRgb(0x94A3B8));
}

}  // namespace morvane
