/*
 * Shows a privacy score as a ring with the number and a caption in its middle. setScore stores the
 * score with the ring's fraction and colour, renews the accessible name and asks for a repaint;
 * paintEvent then draws from that stored state. The track colour belongs to the theme, so it is
 * looked up at paint time.
 */
#include "app/privacy/privacy_score_gauge.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/connection/home/home_text.h"
#include "app/l10n/app_l10n.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kScoreSize = 44;
constexpr double kCaptionSize = 10;
constexpr double kCaptionSpacing = 1.2;

}  // namespace

PrivacyScoreGauge::PrivacyScoreGauge(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSide, kSide);
  setScore(0, QColor());
}

void PrivacyScoreGauge::setScore(int score, const QColor& colour) {
  // The track colour is carried over from the last paint, as callers give only the arc's colour. A
  // score of 83 becomes progress 0.83.
  const ScoreRingPainter next{score / 100.0, colour, ring_.trackColour};
  const QString name = AppL10n::of(this).privacyScore() + QLatin1Char(' ') + QString::number(score);
  // The name changes with the language too, and the caption with it.
  const bool changed = next.shouldRepaint(ring_) || score != score_ || name != accessibleName();
  score_ = score;
  ring_ = next;
  // Set only after the comparison above, which needs the old name.
  setAccessibleName(name);
  if (changed) update();
}

void PrivacyScoreGauge::paintEvent(QPaintEvent*) {
  const AppColors colours = AppColors::of(this);
  ring_.trackColour = colours.border;
  QPainter painter(this);
  ring_.paint(painter, size());

  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont scoreFont = homeFont(this, toolkit::ui::fonts::inter, kScoreSize, 800);
  QFont captionFont = homeFont(this, toolkit::ui::fonts::inter, kCaptionSize, 600);
  captionFont.setLetterSpacing(QFont::AbsoluteSpacing, kCaptionSpacing);
  const double scoreHeight = QFontMetricsF(scoreFont).height();
  const double captionHeight = QFontMetricsF(captionFont).height();
  // Centres the two lines as one block: with line heights 54 and 12 in the 160 high widget, the
  // score starts at 47 and the caption at 101.
  const double top = (height() - scoreHeight - captionHeight) / 2;

  painter.setFont(scoreFont);
  painter.setPen(colours.textPrimary);
  painter.drawText(QRectF(0, top, width(), scoreHeight), Qt::AlignCenter, QString::number(score_));
  painter.setFont(captionFont);
  painter.setPen(colours.textMuted);
  painter.drawText(QRectF(0, top + scoreHeight, width(), captionHeight), Qt::AlignCenter,
                   AppL10n::of(this).privacyScore().toUpper());
}

}  // namespace morvane
