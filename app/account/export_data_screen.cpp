/*
 * Fetches the user's data export and shows one of three stacked pages: a spinner, a failure
 * message with a retry button, or the JSON text. The constructor starts the first fetch and the
 * retry button starts another. Each fetch is a detached task that stores either text or an error
 * and then has the page redrawn from that state. Copying works from the stored text, not from the
 * label.
 */
#include "app/account/export_data_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/account/data_export_text.h"
#include "app/auth/sign_in_layout.h"
#include "app/components/component_colours.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_top_bar.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kCopyGlyph{0xe14d};

// Created without a parent; the stack takes ownership when the page is added to it.
QWidget* spinnerPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* spinner = new toolkit::ui::CircularProgress(page);
  spinner->setColour(component_colours::accent);
  showAppTexts(spinner, [spinner](const AppL10n& texts) { spinner->setAccessibleName(texts.exportMyData()); });
  column->addWidget(spinner, 0, Qt::AlignCenter);
  return page;
}

// The export's text in a monospace face, selectable.
QLabel* jsonLabel(QWidget* parent) {
  auto* label = toolkit::ui::plainLabel({}, parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Selecting by keyboard needs the label to accept focus, by Tab as well as by click.
  label->setFocusPolicy(Qt::StrongFocus);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
  label->setAccessibleName(QStringLiteral("Export"));
  new toolkit::ui::ThemeFollower(label, [label] {
    QFont font(QStringLiteral("monospace"));
    // The hint lets Qt pick another fixed-width face where no family is called "monospace".
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    // The colour depends on the theme, so it is set inside the follower's callback and not just
    // once.
    palette.setColor(QPalette::WindowText, AppColors::of(label).textPrimary);
    label->setPalette(palette);
  });
  // JSON reads left to right in every language.
  label->setLayoutDirection(Qt::LeftToRight);
  return label;
}

}  // namespace

ExportDataScreen::ExportDataScreen(Fetch fetch, toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), fetch_(std::move(fetch)), body_(new QStackedWidget(this)) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* title = toolkit::ui::plainLabel(QString());
  showAppTexts(this, [this, title](const AppL10n& texts) {
    setAccessibleName(texts.exportMyData());
    title->setText(texts.exportMyData());
    title->setAccessibleName(title->text());
  });
  copy_ = new toolkit::ui::IconButton(kCopyGlyph, QStringLiteral("Copy"));
  connect(copy_, &QAbstractButton::clicked, this, &ExportDataScreen::copyToClipboard);
  page->addWidget(settingsTopBar(title, router, this, copy_));
  page->addWidget(body_, 1);

  // The order of the addWidget calls fixes the page indices used further down: 0 for the spinner,
  // 1 for the failure, 2 for the text. Inserting a page in between would break showState and the
  // queries about what is shown.
  body_->addWidget(spinnerPage());

  auto* failure = new QWidget;
  auto* failureColumn = new QVBoxLayout(failure);
  failureColumn->setContentsMargins(24, 0, 24, 0);
  failureColumn->addStretch(1);
  errorText_ = subtitleLabel(QString(), failure);
  errorText_->setAlignment(Qt::AlignCenter);
  errorText_->setWordWrap(true);
  failureColumn->addWidget(errorText_);
  failureColumn->addSpacing(16);
  retry_ = new toolkit::ui::FilledButton(QStringLiteral("Retry"), failure);
  connect(retry_, &QAbstractButton::clicked, this, &ExportDataScreen::exportMyData);
  failureColumn->addWidget(retry_, 0, Qt::AlignHCenter);
  failureColumn->addStretch(1);
  body_->addWidget(failure);

  auto* listPage = new QWidget;
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = scrollingColumn(listPage);
  QWidget* content = column->parentWidget();
  QLabel* intro = subtitleLabel(QStringLiteral("This is all personal data we hold about you, in machine-readable "
                                               "JSON. Tap the copy icon to save it."),
                                content);
  intro->setWordWrap(true);
  column->addWidget(intro);
  column->addSpacing(16);
  // Needs no parent yet: it gets one when the card's layout takes it in.
  jsonText_ = jsonLabel(nullptr);
  auto* cardInside = new QWidget;
  auto* cardColumn = new QVBoxLayout(cardInside);
  cardColumn->setContentsMargins(14, 14, 14, 14);
  cardColumn->addWidget(jsonText_);
  column->addWidget(new SettingsCard(cardInside, content));
  column->addStretch(1);
  body_->addWidget(listPage);

  // Must stay last, since showing the state uses the copy button, the labels and all three pages.
  exportMyData();
}

ExportDataScreen::~ExportDataScreen() = default;

void ExportDataScreen::exportMyData() {
  // The flags are set before the task starts: QCoro runs it at once, so a fetch that is ready
  // immediately clears loading_ within this same call.
  loading_ = true;
  error_.reset();
  showState();
  // The task gets its own copy of the callable, which therefore outlives the page if the page
  // closes during the fetch.
  spawnDetached(load(this, fetch_));
}

QCoro::Task<> ExportDataScreen::load(QPointer<ExportDataScreen> screen, Fetch fetch) {
  // Stays empty if either the fetch or the conversion to text throws, and so doubles as the
  // failure mark.
  std::optional<QString> text;
  try {
    text = dataExportText(co_await fetch());
  } catch (...) {
    // One message whatever went wrong.
  }
  // The page was destroyed during the fetch, so the result is dropped.
  if (!screen) co_return;
  if (text) {
    // The error needs no clearing here, because exportMyData reset it before the fetch.
    screen->json_ = std::move(text);
  } else {
    screen->error_ = QString::fromLatin1(kFailureText);
  }
  screen->loading_ = false;
  screen->showState();
}

void ExportDataScreen::copyToClipboard() {
  // The copy button is hidden while there is no text; this covers a direct call.
  if (!json_) return;
  QGuiApplication::clipboard()->setText(*json_);
  toolkit::ui::showSnackBar(this, {.text = QStringLiteral("Export copied to clipboard"), .background = {}});
}

// The queries read the stack's current page, so they report what is displayed and not what the
// flags say.
bool ExportDataScreen::showsProgress() const { return body_->currentIndex() == 0; }

bool ExportDataScreen::showsError() const { return body_->currentIndex() == 1; }

QString ExportDataScreen::shownText() const { return body_->currentIndex() == 2 ? jsonText_->text() : QString(); }

void ExportDataScreen::showState() {
  // Depends on the stored text alone, so text from an earlier export can still be copied while
  // another fetch runs or after it fails.
  copy_->setVisible(json_.has_value());
  // Loading takes precedence over an error, and an error over text. A failed first fetch followed
  // by a good retry goes through pages 0, 1, 0 and 2.
  if (loading_) {
    body_->setCurrentIndex(0);
  } else if (error_) {
    errorText_->setText(*error_);
    body_->setCurrentIndex(1);
  } else {
    jsonText_->setText(json_.value_or(QString()));
    body_->setCurrentIndex(2);
  }
}

// The colour is looked up at each paint, so a repaint is enough to pick up a changed theme.
void ExportDataScreen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_export_data_screen.cpp"
