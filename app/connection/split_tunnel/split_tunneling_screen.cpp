/*
 * Shows the installed applications with a switch each, and stores and sends the choice of those
 * that bypass the VPN. The selection object holds the state; every change goes into it first, and
 * rebuild then redraws the screen from it with new rows. Loading and saving are coroutines that
 * may outlive the screen, so they take a QPointer and check it after waiting. Saving is started
 * after the rebuild, so the screen does not wait for the store or the host.
 */
#include "app/connection/split_tunnel/split_tunneling_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <exception>

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/settings_card.h"
#include "app/settings/settings_top_bar.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {

namespace {

constexpr toolkit::ui::Glyph kInfoGlyph{0xe88e};
constexpr toolkit::ui::Glyph kSearchGlyph{0xe8b6};
const QColor kConfirmColour = QColor::fromRgb(0x10B981);
const QColor kAccent = QColor::fromRgb(0x0EA5E9);

QLabel* makeLabel(const QString& text, int pixelSize, QWidget* parent) {
  QLabel* label = toolkit::ui::plainLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  return label;
}

// The information card: a tinted rounded panel behind its contents.
class SummaryCard final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint = kAccent;
    tint.setAlphaF(0.12);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

}  // namespace

const QColor SplitTunnelingScreen::kClearColour = QColor::fromRgb(0xEF4444);

SplitTunnelingScreen::SplitTunnelingScreen(std::shared_ptr<VpnPlatformService> vpnService,
                                           toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), vpnService_(std::move(vpnService)) {
  setAccessibleName(QStringLiteral("Split Tunneling"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Made without a parent, like the button below; both are handed to the top bar.
  QLabel* title = makeLabel(QStringLiteral("Split Tunneling"), 20, nullptr);
  title->setAccessibleName(title->text());
  clearAll_ = new toolkit::ui::TextButton(QStringLiteral("Clear all"));
  clearAll_->setColour(kClearColour);
  clearAll_->setAccessibleName(clearAll_->text());
  layout->addWidget(settingsTopBar(title, router, this, clearAll_));
  connect(clearAll_, &toolkit::ui::TextButton::clicked, this, &SplitTunnelingScreen::clearAll);

  progress_ = new toolkit::ui::CircularProgress(this);
  progress_->setAccessibleName(QStringLiteral("Loading apps"));
  // The progress ring and the content have the same stretch, and rebuild shows only one of them,
  // so that one gets all the room under the bar.
  layout->addWidget(progress_, 1, Qt::AlignCenter);

  content_ = new QWidget(this);
  auto* contentLayout = new QVBoxLayout(content_);
  contentLayout->setContentsMargins(16, 8, 16, 0);
  contentLayout->setSpacing(12);

  auto* card = new SummaryCard(content_);
  auto* cardLayout = new QHBoxLayout(card);
  cardLayout->setContentsMargins(16, 12, 16, 12);
  cardLayout->setSpacing(12);
  cardLayout->addWidget(new GlyphMark(kInfoGlyph, 22, kAccent, false, card), 0, Qt::AlignTop);
  summary_ = makeLabel(selection_.summary(), 13, card);
  summary_->setWordWrap(true);
  cardLayout->addWidget(summary_, 1);
  contentLayout->addWidget(card);

  search_ = new toolkit::ui::TextField(content_);
  search_->setHint(QStringLiteral("Search apps"));
  search_->setPrefixGlyph(kSearchGlyph);
  search_->setAccessibleName(QStringLiteral("Search apps"));
  contentLayout->addWidget(search_);
  // Only the rows are replaced by rebuild; the search field stays the same widget, so typing goes
  // on undisturbed.
  connect(search_, &toolkit::ui::TextField::textChanged, this, [this](const QString& text) {
    selection_.setSearch(text);
    rebuild();
  });

  noApps_ = makeLabel(QStringLiteral("No apps found"), 14, content_);
  noApps_->setAlignment(Qt::AlignCenter);
  contentLayout->addWidget(noApps_, 1);
  scroll_ = new QScrollArea(content_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  contentLayout->addWidget(scroll_, 1);
  layout->addWidget(content_, 1);

  // This needs all the widgets above, because rebuild uses them without null checks. It comes
  // before loading so that the ring and the hidden content are in place while the coroutine waits.
  rebuild();
  loadSplitTunnelApps(this, vpnService_);
}

// The children of the list also include its layout, which the cast filters out. The rows are in
// the order they were created, which is the order shown.
std::vector<SplitTunnelAppRow*> SplitTunnelingScreen::rows() const {
  if (list_ == nullptr) return {};
  std::vector<SplitTunnelAppRow*> shown;
  for (QObject* child : list_->children()) {
    if (auto* row = qobject_cast<SplitTunnelAppRow*>(child)) shown.push_back(row);
  }
  return shown;
}

// The arguments are taken by value because the coroutine's frame must own them across each wait:
// the QPointer turns null when the screen is destroyed, and the shared pointer keeps the service
// alive.
QCoro::Task<> SplitTunnelingScreen::loadSplitTunnelApps(QPointer<SplitTunnelingScreen> screen,
                                                        std::shared_ptr<VpnPlatformService> vpnService) {
  QStringList excluded;
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    excluded = store->getStringList(prefs::kSplitTunnelApps).value_or(QStringList());
  } catch (const std::exception&) {
    // An unreadable store lists nothing as excluded.
  }
  // The exclusions are applied before the applications are asked for, so the summary and the clear
  // button can be right while the ring is still turning.
  if (screen) {
    screen->selection_.setExcluded(excluded);
    screen->rebuild();
  }
  std::vector<InstalledApp> apps;
  try {
    apps = co_await vpnService->getInstalledApps();
  } catch (const std::exception&) {
    // Shown as "No apps found".
  }
  // The screen may have been closed during the wait, so nothing of it is touched before this
  // check.
  if (!screen) co_return;
  screen->selection_.setApps(std::move(apps));
  // Cleared after a failure as well, so the ring gives way to the content in either case. It must
  // precede rebuild, which reads it.
  screen->loading_ = false;
  screen->rebuild();
  emit screen->loaded();
}

// The list is a copy taken at the time of the change, so later toggles do not alter a save already
// under way. Store and host have separate try blocks: a failure of the first does not keep the
// change from the second.
QCoro::Task<> SplitTunnelingScreen::saveSplitTunnelApps(QPointer<SplitTunnelingScreen> screen, QStringList excluded,
                                                        std::shared_ptr<VpnPlatformService> vpnService,
                                                        bool clearedAll) {
  try {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    co_await store->setStringList(prefs::kSplitTunnelApps, excluded);
  } catch (const std::exception&) {
    // The host still gets the change; the next connect reads the store.
  }
  try {
    co_await vpnService->setSplitTunneling(excluded);
  } catch (const std::exception&) {
    // Sent again at the next connect.
  }
  // Both steps above run to their end even when the screen is gone; only the message and the
  // signal need it.
  if (!screen) co_return;
  if (clearedAll) {
    toolkit::ui::showSnackBar(screen,
                              {.text = QStringLiteral("All exclusions cleared — every app uses the VPN"),
                               .background = kConfirmColour});
  }
  emit screen->saved();
}

void SplitTunnelingScreen::setExcluded(const QString& packageName, bool excluded) {
  selection_.setExcluded(packageName, excluded);
  // Passing the path lets rebuild give the focus to the new row of the same application.
  rebuild(packageName);
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // handle.
  saveSplitTunnelApps(this, selection_.excluded(), vpnService_, false);
}

void SplitTunnelingScreen::clearAll() {
  selection_.clear();
  rebuild();
  // With nothing excluded rebuild has just hidden the clear button, so the focus is moved to a
  // widget that remains visible.
  search_->setFocus();
  saveSplitTunnelApps(this, selection_.excluded(), vpnService_, true);
}

// Brings every widget in line with the selection and builds all rows anew. focusOn is the path of
// the application whose switch gets the keyboard focus; when no row has that path, the focus is
// not set.
void SplitTunnelingScreen::rebuild(const QString& focusOn) {
  clearAll_->setVisible(!selection_.excluded().isEmpty());
  progress_->setVisible(loading_);
  content_->setVisible(!loading_);
  summary_->setText(selection_.summary());
  // The message and the list exclude each other, and the choice depends on the installed
  // applications, not on the search.
  noApps_->setVisible(selection_.apps().empty());
  scroll_->setVisible(!selection_.apps().empty());

  // The old rows may be in the middle of a signal of theirs.
  if (list_ != nullptr) list_->deleteLater();
  list_ = new QWidget;
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  SplitTunnelAppRow* focusRow = nullptr;
  for (const InstalledApp& app : selection_.visibleApps()) {
    auto* row = new SplitTunnelAppRow(app, selection_.isExcluded(app.packageName), list_);
    listLayout->addWidget(row);
    // Queued, so the switch finishes handling its toggle before setExcluded replaces the rows. The
    // path is copied into the queued call and does not depend on the row that sent it.
    connect(row, &SplitTunnelAppRow::excludedChanged, this, &SplitTunnelingScreen::setExcluded,
            Qt::QueuedConnection);
    if (app.packageName == focusOn) focusRow = row;
  }
  listLayout->addStretch(1);
  // Releases the old list first, since setWidget would delete it at once and defeat the
  // deleteLater above. On the first call there is nothing to release.
  scroll_->takeWidget();
  scroll_->setWidget(list_);
  // The screen's background shows through the list (setWidget turns filling on).
  list_->setAutoFillBackground(false);
  // The toggled switch went away with its row. Its replacement may also have moved, as excluded
  // applications are listed first, so it is scrolled into view.
  if (focusRow != nullptr) {
    focusRow->toggle().setFocus();
    scroll_->ensureWidgetVisible(focusRow);
  }
}

void SplitTunnelingScreen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_split_tunneling_screen.cpp"
