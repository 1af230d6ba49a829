/*
 * Builds the two update dialogs, the offer and the download progress, from the same helpers for
 * width, fonts, colours and options. The offer's buttons answer through a ModalCloser, which gives
 * the task returned by ask its result. The progress dialog has no way to close itself: open hands
 * its closer to the caller, and the bar follows an UpdateProgress object that the caller updates.
 */
#include "app/update/update_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/linear_progress.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/overlay/dialog.h"
#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

const QColor kGreen = QColor::fromRgb(0x00FF87);
constexpr toolkit::ui::Glyph kUpdateGlyph{0xe62a};
constexpr int kWidth = 340;

QColor white(double opacity) {
  QColor colour(Qt::white);
  colour.setAlphaF(float(opacity));
  return colour;
}

// Sizes are multiplied by the theme host's text scale, or by 1 without a host: 13 at a scale of
// 1.5 is 19.5 and rounds to 20. The lower bound of 1 is there because setPixelSize needs a size
// above zero.
QFont textFont(const QWidget* view, double size, bool bold = false) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(view);
  QFont font(toolkit::ui::fonts::inter);
  font.setPixelSize(std::max(1, int(std::lround(size * (host ? host->textScale() : 1)))));
  font.setBold(bold);
  return font;
}

// The font is worked out from the parent, through which the theme host is looked up. The colour
// goes into WindowText, the palette role a QLabel draws its text with.
QLabel* textLabel(const QString& text, const QColor& colour, double size, QWidget* parent, bool bold = false) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(textFont(parent, size, bold));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The dialogs' width, whatever their parts would like.
QSize fixedWidthHint(const QWidget& dialog) {
  // Wrapped labels make the height depend on the width. heightForWidth is negative when the layout
  // has no such dependence, and then the plain hint's height serves. The call is qualified with
  // QWidget because a virtual one would land in the dialog's own sizeHint, which calls this
  // function again without end.
  const int height = dialog.heightForWidth(kWidth);
  return {kWidth, height >= 0 ? height : dialog.QWidget::sizeHint().height()};
}

// The side margins of 24 each leave 292 of the 340 pixels for the content.
QVBoxLayout* dialogColumn(QWidget* dialog) {
  dialog->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  return column;
}

toolkit::ui::DialogOptions darkDialog(const QString& name, bool dismissible) {
  toolkit::ui::DialogOptions options;
  options.accessibleName = name;
  options.dismissible = dismissible;
  options.background = AppColors::dark().surface;
  return options;
}

}  // namespace

void UpdateProgress::set(double value) {
  // An unchanged value emits nothing, so a follower has to read value() once for its starting
  // point.
  if (value == value_) return;
  value_ = value;
  emit changed(value);
}

UpdateAvailableDialog::UpdateAvailableDialog(const UpdateInfo& info, toolkit::ui::ModalCloser<bool> closer,
                                             QWidget* parent)
    : QWidget(parent) {
  setAccessibleName(QStringLiteral("Update available"));
  QVBoxLayout* column = dialogColumn(this);

  auto* title = new QHBoxLayout;
  title->setSpacing(10);
  auto* icon = new QLabel(kUpdateGlyph.text(), this);
  icon->setFont(toolkit::ui::glyphFont(24));
  QPalette iconPalette = icon->palette();
  iconPalette.setColor(QPalette::WindowText, kGreen);
  icon->setPalette(iconPalette);
  icon->setAccessibleName(QStringLiteral("Update"));
  title->addWidget(icon);
  // The stretch of 1 gives the title all the width the icon leaves, so a long or enlarged title
  // has room before it wraps.
  title->addWidget(textLabel(QStringLiteral("Update available"), Qt::white, 20, this, true), 1);
  column->addLayout(title);

  versionLine_ = textLabel(QStringLiteral("Morvane VPN %1 is available.").arg(info.version), white(0.7), 15, this);
  column->addWidget(versionLine_);
  // With absent or empty notes the label is not made and notes_ stays null, which users of notes()
  // have to expect.
  if (info.notes && !info.notes->isEmpty()) {
    notes_ = textLabel(*info.notes, white(0.54), 13, this);
    column->addWidget(notes_);
  }
  closingRemark_ =
      textLabel(QStringLiteral("The app will close briefly to install, then reopen."), white(0.38), 12, this);
  column->addWidget(closingRemark_);

  later_ = new toolkit::ui::TextButton(QStringLiteral("Later"), this);
  later_->setColour(white(0.54));
  updateNow_ = new toolkit::ui::FilledButton(QStringLiteral("Update now"), this);
  updateNow_->setColours(kGreen, Qt::black);
  // Each handler holds its own copy of the closer, so it does not depend on the constructor's
  // parameter after it returns.
  connect(later_, &QAbstractButton::clicked, [closer] { closer.close(false); });
  connect(updateNow_, &QAbstractButton::clicked, [closer] { closer.close(true); });
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // The stretch comes first and takes the spare width, pushing both buttons to the end of the row.
  buttons->addStretch(1);
  buttons->addWidget(later_);
  buttons->addWidget(updateNow_);
  column->addSpacing(4);
  column->addLayout(buttons);
}

QSize UpdateAvailableDialog::sizeHint() const { return fixedWidthHint(*this); }

QCoro::Task<std::optional<bool>> UpdateAvailableDialog::ask(QWidget* anchor, UpdateInfo info) {
  // The builder owns its copy of the offer, so it does not matter what becomes of the caller's
  // when the dialog is built.
  toolkit::ui::ModalBuilder<bool> build = [info = std::move(info)](toolkit::ui::ModalCloser<bool> closer) {
    return std::make_unique<UpdateAvailableDialog>(info, std::move(closer));
  };
  return toolkit::ui::showDialog<bool>(anchor, std::move(build), darkDialog(QStringLiteral("Update available"), true));
}

UpdateProgressDialog::UpdateProgressDialog(std::shared_ptr<UpdateProgress> progress, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)) {
  setAccessibleName(QStringLiteral("Downloading update…"));
  QVBoxLayout* column = dialogColumn(this);
  column->addWidget(textLabel(QStringLiteral("Downloading update…"), white(0.7), 15, this));
  bar_ = new toolkit::ui::LinearProgress(this);
  bar_->setColour(kGreen);
  bar_->setTrackColour(white(0.12));
  bar_->setAccessibleName(QStringLiteral("Download progress"));
  column->addWidget(bar_);
  percentage_ = textLabel({}, white(0.38), 12, this);
  column->addWidget(percentage_);
  // With the dialog as receiver, the connection ends when it is destroyed, even if others still
  // hold the progress object.
  connect(progress_.get(), &UpdateProgress::changed, this, &UpdateProgressDialog::follow);
  // Shows the value already reached, as no signal comes until the next change.
  follow(progress_->value());
}

QSize UpdateProgressDialog::sizeHint() const { return fixedWidthHint(*this); }

// Takes a fraction and shows whole percents: 0.426 gives 42.6 and so "43%". At 0 the bar has no
// value while the text reads "0%".
void UpdateProgressDialog::follow(double value) {
  // Indeterminate until something has arrived, and while the size is unknown.
  bar_->setValue(value > 0 ? std::optional<double>(value) : std::nullopt);
  percentage_->setText(QStringLiteral("%1%").arg(std::lround(value * 100)));
}

toolkit::ui::ModalCloser<bool> UpdateProgressDialog::open(QWidget* anchor, std::shared_ptr<UpdateProgress> progress) {
  toolkit::ui::ModalCloser<bool> shown;
  // `shown` is a local taken by reference, so this builder must not run after open has returned.
  toolkit::ui::ModalBuilder<bool> build = [&shown, progress](toolkit::ui::ModalCloser<bool> closer) {
    shown = closer;
    return std::make_unique<UpdateProgressDialog>(progress);
  };
  // The builder runs before showDialog returns.
  QCoro::Task<std::optional<bool>> dialog =
      toolkit::ui::showDialog<bool>(anchor, std::move(build), darkDialog(QStringLiteral("Downloading update…"), false));
  // The task is passed as a parameter, which the coroutine keeps in its frame. A capture would
  // belong to the temporary lambda and be gone by the time the coroutine resumes.
  spawnDetached([](QCoro::Task<std::optional<bool>> shownDialog) -> QCoro::Task<> {
    (void)co_await std::move(shownDialog);
  }(std::move(dialog)));
  return shown;
}

}  // namespace morvane

#include "moc_update_dialogs.cpp"
