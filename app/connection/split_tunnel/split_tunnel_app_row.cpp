/*
 * Lays out one application as icon, two lines of text and a switch, and reports a toggle together
 * with the application's path. The excluded state is fixed when the row is built: a toggle does
 * not change the second line or its colour, so the owner replaces the row to show a new state.
 */
#include "app/connection/split_tunnel/split_tunnel_app_row.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/accessible_controls.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"

namespace morvane {

namespace {

constexpr int kIconSize = 32;
constexpr toolkit::ui::Glyph kAppGlyph{0xe5c3};

QLabel* iconLabel(const InstalledApp& app, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setFixedSize(kIconSize, kIconSize);
  icon->setAlignment(Qt::AlignCenter);
  QPixmap picture;
  // A missing icon and data that does not load as PNG both end in the glyph.
  if (app.icon && picture.loadFromData(*app.icon, "PNG")) {
    // The longer side becomes 32 and the proportions stay: a 64 x 32 picture is shown as 32 x 16,
    // centred by the label's alignment.
    icon->setPixmap(picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } else {
    icon->setFont(toolkit::ui::glyphFont(28));
    icon->setText(kAppGlyph.text());
  }
  // The row's label names the application.
  toolkit::ui::markDecorative(icon);
  return icon;
}

}  // namespace

const QColor SplitTunnelAppRow::kBypassColour = QColor::fromRgb(0xF59E0B);

SplitTunnelAppRow::SplitTunnelAppRow(const InstalledApp& app, bool excluded, QWidget* parent)
    : QWidget(parent), packageName_(app.packageName) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(12);
  layout->addWidget(iconLabel(app, this));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* label = toolkit::ui::plainLabel(app.label, this);
  QFont labelFont = label->font();
  labelFont.setPixelSize(15);
  labelFont.setWeight(QFont::Medium);
  label->setFont(labelFont);
  texts->addWidget(label);
  // This text may carry the prefix, so the plain path for the signal is kept apart in
  // packageName_.
  path_ = toolkit::ui::plainLabel(excluded ? QStringLiteral("Bypasses VPN · ") + app.packageName : app.packageName,
                                  this);
  QFont pathFont = path_->font();
  pathFont.setPixelSize(12);
  path_->setFont(pathFont);
  // The bypass colour is the same in every theme, while the muted one is looked up anew on each
  // call.
  const auto colourPath = [this, excluded] {
    QPalette palette = path_->palette();
    palette.setColor(QPalette::WindowText, excluded ? kBypassColour : AppColors::of(path_).textMuted);
    path_->setPalette(palette);
  };
  new toolkit::ui::ThemeFollower(path_, colourPath);
  // Run once directly too, so that the colour is right from the start and not only after a theme
  // change.
  colourPath();
  texts->addWidget(path_);
  layout->addLayout(texts, 1);

  switch_ = new toolkit::ui::Switch(this);
  // Set before the connection below, so building a row for an excluded application does not emit
  // excludedChanged.
  switch_->setChecked(excluded);
  switch_->setAccessibleName(app.label);
  switch_->setAccessibleDescription(path_->text());
  layout->addWidget(switch_);
  connect(switch_, &toolkit::ui::Switch::toggled, this,
          [this](bool checked) { emit excludedChanged(packageName_, checked); });
}

}  // namespace morvane

#include "moc_split_tunnel_app_row.cpp"
