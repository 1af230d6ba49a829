/*
 * Decides which theme a root widget shows, fades to it and serves it to the widgets inside. The
 * setters for themes, mode and platform brightness all end in showTarget, which starts a fade only
 * if the target differs. Each animation frame then updates the root's palette and font and
 * announces the change. Widgets reach the host through a dynamic property on the root, found by
 * walking up their parents.
 */
#include "toolkit/ui/theme/theme_host.h"

#include <QPalette>
#include <QVariant>

namespace toolkit::ui {
namespace {

constexpr char kHostProperty[] = "toolkit.ui.themeHost";

}  // namespace

// The target starts as the light theme, in line with the initial system mode and light platform
// brightness. The fade is put at its end before the signals are connected, so nothing it emits
// there reaches showFrame.
ThemeHost::ThemeHost(QWidget* root)
    : QObject(root),
      root_(root),
      light_(ThemeData::material3(Brightness::Light)),
      dark_(ThemeData::material3(Brightness::Dark)),
      from_(light_),
      to_(light_),
      fade_(root, kChangeDuration) {
  root->setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  fade_.setValue(1);
  connect(&fade_, &AnimationController::frame, this, &ThemeHost::showFrame);
  connect(&fade_, &AnimationController::finished, this, &ThemeHost::showFrame);
  applyToRoot();
}

// An invalid QVariant removes the dynamic property, so of() no longer finds this host and walks on
// to the next ancestor.
ThemeHost::~ThemeHost() { root_->setProperty(kHostProperty, QVariant()); }

ThemeHost* ThemeHost::of(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant host = widget->property(kHostProperty);
    if (host.isValid()) return qobject_cast<ThemeHost*>(host.value<QObject*>());
  }
  return nullptr;
}

// Replacing the theme that is not showing only stores it; showTarget then finds the target
// unchanged.
void ThemeHost::setLightTheme(ThemeData theme) {
  light_ = std::move(theme);
  showTarget();
}

void ThemeHost::setDarkTheme(ThemeData theme) {
  dark_ = std::move(theme);
  showTarget();
}

void ThemeHost::setMode(ThemeMode mode) {
  mode_ = mode;
  showTarget();
}

void ThemeHost::setPlatformBrightness(Brightness brightness) {
  platformBrightness_ = brightness;
  showTarget();
}

void ThemeHost::setTextScale(double factor) {
  if (factor == textScale_) return;
  textScale_ = factor;
  // The fade position has not moved, so the cached theme would be taken as current. No position is
  // -1, which forces a rebuild.
  currentAt_ = -1;
  showFrame();
}

Brightness ThemeHost::shownBrightness() const {
  switch (mode_) {
    case ThemeMode::Light:
      return Brightness::Light;
    case ThemeMode::Dark:
      return Brightness::Dark;
    case ThemeMode::System:
      break;
  }
  return platformBrightness_;
}

// The cache is keyed by fade position alone, so code that changes from_, to_ or the text scale
// must reset currentAt_. At the end to_ is used directly, because a blend at 1 would still carry
// extensions that only the old theme has. Scaling comes last, on unscaled themes, so it is applied
// once.
const ThemeData& ThemeHost::theme() const {
  const double at = fade_.isAnimating() ? fade_.value() : 1;
  if (at != currentAt_) {
    current_ = (at >= 1 ? to_ : ThemeData::lerp(from_, to_, at)).withTextScale(textScale_);
    currentAt_ = at;
  }
  return current_;
}

void ThemeHost::showTarget() {
  const ThemeData& target = shownBrightness() == Brightness::Dark ? dark_ : light_;
  // Compares with the theme being faded to, not the one on screen, so repeating a request during a
  // fade does not restart it.
  if (target == to_) return;
  const double at = fade_.isAnimating() ? fade_.value() : 1;
  // Must run before to_ is overwritten. A fade interrupted at 0.25 goes on from that quarter
  // blend, without a jump.
  from_ = at >= 1 ? to_ : ThemeData::lerp(from_, to_, at);
  to_ = target;
  currentAt_ = -1;
  fade_.setValue(0);
  fade_.forward();
  // An instant change (reduced motion) has shown itself already.
  if (fade_.isAnimating()) showFrame();
}

void ThemeHost::showFrame() {
  // Applied before the signal, so listeners already see the new palette and font.
  applyToRoot();
  emit themeChanged();
}

void ThemeHost::applyToRoot() {
  const ThemeData& shown = theme();
  QPalette palette = root_->palette();
  palette.setColor(QPalette::Window, shown.pageBackground);
  palette.setColor(QPalette::WindowText, shown.colours.onSurface);
  palette.setColor(QPalette::Base, shown.colours.surface);
  palette.setColor(QPalette::Text, shown.colours.onSurface);
  palette.setColor(QPalette::Button, shown.colours.surface);
  palette.setColor(QPalette::ButtonText, shown.colours.primary);
  palette.setColor(QPalette::Highlight, shown.colours.primary);
  palette.setColor(QPalette::HighlightedText, shown.colours.onPrimary);
  palette.setColor(QPalette::PlaceholderText, shown.textField.hintColour);
  root_->setPalette(palette);
  const QFont font = shown.text.bodyMedium.font();
  // Most fade frames leave the font as it is, and setting it anyway would send font changes
  // through the subtree.
  if (root_->font() != font) root_->setFont(font);
  root_->update();
}

// The fallback is built on first use and kept for the rest of the program.
const ThemeData& themeOf(const QWidget* widget) {
  if (const ThemeHost* host = ThemeHost::of(widget)) return host->theme();
  static const ThemeData fallback = ThemeData::material3(Brightness::Light);
  return fallback;
}

}  // namespace toolkit::ui

#include "moc_theme_host.cpp"
