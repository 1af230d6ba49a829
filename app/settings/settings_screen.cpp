/*
 * Shows the settings page from the bloc's state and sends taps back to the bloc or the router.
 * While the status is loading a spinner stands in for the list; the first other state builds the
 * list, and later ones update its rows in place. The pointer killSwitch_ doubles as the mark that
 * the list exists. The feature flags are read again with each state shown, and rows_ keeps the
 * rows in screen order next to the layout. Work that outlasts a tap runs as a detached coroutine.
 */
#include "app/settings/settings_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/auto_connect_section.h"
#include "app/settings/biometric_lock_tile.h"
#include "app/settings/delete_account_dialog.h"
#include "app/settings/diagnostics_tile.h"
#include "app/settings/settings_bloc.h"
#include "app/settings/settings_look.h"
#include "app/settings/settings_tiles.h"
#include "app/settings/settings_top_bar.h"
#include "app/settings/theme_selector.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {
namespace {

constexpr int kScreenSide = 16;

// The bloc and the navigation are taken by value, so the suspended coroutine keeps its own copies
// and does not depend on the screen still being there.
QCoro::Task<> signOutThenLeave(std::shared_ptr<SettingsBloc> bloc, PageNavigation navigation) {
  co_await bloc->signOut();
  // Signing out takes time, and someone who has left the page meanwhile must not be pulled to the
  // login page.
  if (navigation.isShown()) navigation.go(QStringLiteral("/login"));
}

// The screen is held by a QPointer, which turns null if the widget is destroyed while the dialog
// is open or the deletion runs.
QCoro::Task<> askThenDelete(QPointer<QWidget> screen, std::shared_ptr<SettingsBloc> bloc, PageNavigation navigation) {
  const std::optional<QString> password = co_await showDeleteAccountDialog(screen);
  // No password means the dialog ended without a confirmation, so nothing is sent.
  if (!password) co_return;
  const bool deleted = co_await bloc->deleteAccount(*password);
  // Both checks come after the last wait, since either can change during it. When one fails, the
  // outcome is dropped: no move to the login page and no snack bar on a widget that is gone.
  if (!navigation.isShown() || !screen) co_return;
  if (deleted) {
    navigation.go(QStringLiteral("/login"));
    co_return;
  }
  // The failure's message lives in the state the deletion ended with.
  toolkit::ui::showSnackBar(screen, {.text = bloc->state().error.value_or(QStringLiteral("An unexpected error occurred.")),
                                     .background = component_colours::danger});
}

}  // namespace

SettingsScreen::SettingsScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router,
                               SettingsScreenParts parts, QWidget* parent)
    : QWidget(parent),
      bloc_(std::move(bloc)),
      router_(router),
      navigation_(router, this),
      parts_(std::move(parts)),
      title_(toolkit::ui::plainLabel()),
      spinner_(new toolkit::ui::CircularProgress),
      scroller_(new QScrollArea) {
  // The title, spinner and scroller were made without a parent; adding them to this layout gives
  // them to the screen, which then deletes them.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(settingsTopBar(title_, router_, this));
  showTitle();

  spinner_->setColour(component_colours::accent);
  column->addWidget(spinner_, 1, Qt::AlignCenter);

  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroller_, 1);

  // The state of the moment has to be shown by hand, because the subscription below reports only
  // later changes.
  showState(bloc_->state());
  subscription_ = bloc_->listen([this](const SettingsState& state) { showState(state); });
  connect(&CurrentAppL10n::instance(), &CurrentAppL10n::changed, this, &SettingsScreen::retranslate);
}

void SettingsScreen::showTitle() {
  const QString title = AppL10n::of(this).settings();
  title_->setText(title);
  title_->setAccessibleName(title);
  // The spinner has no text of its own, so assistive tools read the page title for it.
  spinner_->setAccessibleName(title);
}

// The list is built again in the new language; its tiles read their values
// afresh.
void SettingsScreen::retranslate() {
  showTitle();
  // Before the first build there is nothing to replace, and the build to come will use the new
  // language anyway.
  if (!killSwitch_) return;
  // takeWidget hands the list over to the caller, and deleting it deletes each tile in it. The row
  // pointers below then point at nothing, so they must all be cleared before showState runs. A
  // null killSwitch_ is what makes it build again, and a null autoConnectSection_ what makes it
  // place the section again.
  delete scroller_->takeWidget();
  rows_.clear();
  killSwitch_ = splitTunneling_ = autoConnect_ = notifications_ = nullptr;
  chooseApps_ = nullptr;
  autoConnectSection_ = nullptr;
  biometric_ = nullptr;
  diagnostics_ = nullptr;
  theme_ = nullptr;
  signOut_ = deleteAccount_ = nullptr;
  vpnColumn_ = nullptr;
  showState(bloc_->state());
}

SettingsScreen::~SettingsScreen() = default;

bool SettingsScreen::isLoading() const { return bloc_->state().status == SettingsStatus::loading; }

// Brings the rows in line with a state. A loading state only swaps the list for the spinner and
// returns, so the rows keep their last values and no list is built before the first load has
// ended.
void SettingsScreen::showState(const SettingsState& state) {
  const bool loading = state.status == SettingsStatus::loading;
  spinner_->setVisible(loading);
  scroller_->setVisible(!loading);
  if (loading) return;
  // Must come before the lines below, which use the row pointers without checking them.
  if (!killSwitch_) buildList(state);

  const SettingsGates gates = SettingsGates::read(parts_.isFeatureEnabled);
  const AppSettings& settings = state.settings;
  killSwitch_->setValue(settings.killSwitch());
  killSwitch_->setVisible(gates.killSwitch);
  splitTunneling_->setValue(settings.splitTunneling());
  splitTunneling_->setVisible(gates.splitTunneling);
  // Follows the switch as well as the flag: turning split tunnelling off hides this row with the
  // next state.
  chooseApps_->setVisible(gates.showsAppChoice(settings.splitTunneling()));
  autoConnect_->setValue(settings.autoConnect());
  placeAutoConnectSection(gates.autoConnectSection);
  notifications_->setValue(settings.notifications());
  theme_->setMode(settings.themeMode());
}

SettingsNavTile* SettingsScreen::addNav(QVBoxLayout* column, toolkit::ui::Glyph glyph, const QString& title,
                                        std::function<void()> onTap) {
  auto* tile = new SettingsNavTile(glyph, title, std::move(onTap));
  column->addWidget(tile);
  // rows_ does not own the tiles; the list widget does. The order of adding is the order on
  // screen, which shownTitles relies on.
  rows_.push_back(tile);
  return tile;
}

// Creates the rows from top to bottom, each added to both the column and rows_. Rows behind a flag
// are created here too, and showState then hides them; only the auto-connect section is left out
// and placed later. Call it only when no list exists, as it overwrites the row pointers.
void SettingsScreen::buildList(const SettingsState& state) {
  const AppL10n& texts = AppL10n::of(this);
  const AppSettings& settings = state.settings;
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(kScreenSide - 3, 0, kScreenSide - 3, 24);
  column->setSpacing(0);
  const auto header = [&](const QString& title) {
    auto* widget = new SettingsSectionHeader(title);
    column->addWidget(widget);
    rows_.push_back(widget);
  };
  // The setting to change comes as a pointer to a bloc method. The callback keeps its own share of
  // the bloc, and the task runs detached, as a tap has nobody to wait for it.
  const auto toggle = [&](toolkit::ui::Glyph glyph, const QString& title, const QString& subtitle, bool value,
                          QCoro::Task<> (SettingsBloc::*method)(bool)) {
    auto* tile = new SettingsToggleTile(glyph, title, subtitle, value, [bloc = bloc_, method](bool next) {
      spawnDetached(((*bloc).*method)(next));
    });
    column->addWidget(tile);
    rows_.push_back(tile);
    return tile;
  };
  // The callback stores the pointer and not the text, so location has to be a string literal,
  // which lives as long as the program.
  const auto pushing = [this](const char* location) {
    return [this, location] { push(QString::fromLatin1(location)); };
  };

  header(texts.account());
  addNav(column, settings_glyphs::lock, texts.changePassword(), pushing("/change-password"));
  addNav(column, settings_glyphs::devices, texts.devices(), pushing("/settings/devices"));
  addNav(column, settings_glyphs::history, texts.activeSessions(), pushing("/settings/sessions"));

  header(QStringLiteral("Support"));
  addNav(column, settings_glyphs::supportAgent, QStringLiteral("Live Chat"), pushing("/support"));

  header(texts.vpn());
  killSwitch_ = toggle(settings_glyphs::shield, texts.killSwitch(), texts.killSwitchDescription(),
                       settings.killSwitch(), &SettingsBloc::toggleKillSwitch);
  splitTunneling_ = toggle(settings_glyphs::splitArrows, texts.splitTunneling(), texts.splitTunnelingDescription(),
                           settings.splitTunneling(), &SettingsBloc::toggleSplitTunneling);
  chooseApps_ = addNav(column, settings_glyphs::apps, texts.chooseAppsToExclude(), pushing("/settings/split-tunnel"));
  autoConnect_ = toggle(settings_glyphs::wifi, texts.autoConnect(), texts.autoConnectDescription(),
                        settings.autoConnect(), &SettingsBloc::toggleAutoConnect);
  // The auto-connect section, when the flags allow it, comes in here.
  vpnColumn_ = column;
  // This tile is also the anchor for the auto-connect section, which goes in directly before it,
  // so it must exist before showState places that section.
  biometric_ = new BiometricLockTile;
  column->addWidget(biometric_);
  rows_.push_back(biometric_);

  header(texts.notifications());
  notifications_ = toggle(settings_glyphs::bell, texts.pushNotifications(), texts.pushNotificationsDescription(),
                          settings.notifications(), &SettingsBloc::toggleNotifications);

  header(texts.privacy());
  diagnostics_ = new DiagnosticsTile(parts_.crashConsent);
  column->addWidget(diagnostics_);
  rows_.push_back(diagnostics_);
  addNav(column, settings_glyphs::download, texts.exportMyData(), parts_.openDataExport);
  addNav(column, settings_glyphs::privacyTip, texts.privacyPolicy(), parts_.openPrivacyPolicy);
  addNav(column, settings_glyphs::document, texts.termsOfUse(), parts_.openTermsOfUse);

  header(texts.appearance());
  theme_ = new ThemeSelector(settings.themeMode(), [bloc = bloc_](ThemeMode mode) {
    spawnDetached(bloc->changeThemeMode(mode));
  });
  column->addWidget(theme_);
  rows_.push_back(theme_);

  header(texts.accountActions());
  // These callbacks may capture the screen itself, because the tiles sit inside it and are
  // destroyed with it.
  signOut_ = new SettingsDestructiveTile(settings_glyphs::logout, texts.signOut(), [this] { signOut(); });
  deleteAccount_ =
      new SettingsDestructiveTile(settings_glyphs::deleteForever, texts.deleteAccount(), [this] { deleteAccount(); });
  for (SettingsDestructiveTile* tile : {signOut_, deleteAccount_}) {
    column->addWidget(tile);
    rows_.push_back(tile);
  }
  // Takes the height left over on a tall window, so the rows stay together at the top.
  column->addStretch(1);

  // The scroller owns the list from here on.
  scroller_->setWidget(list);
  // The screen's background shows through the list (setWidget turns filling on).
  list->setAutoFillBackground(false);
}

void SettingsScreen::placeAutoConnectSection(bool wanted) {
  // Nothing to do when the section already is as wanted. Most state changes end here, so the
  // section is not built again each time a switch moves.
  if (wanted == (autoConnectSection_ != nullptr)) return;
  if (!wanted) {
    // Leaves rows_ before it is deleted; otherwise shownTitles would walk over a dangling pointer.
    std::erase(rows_, autoConnectSection_);
    delete autoConnectSection_;
    autoConnectSection_ = nullptr;
    return;
  }
  autoConnectSection_ =
      new AutoConnectSection(SettingsGates::read(parts_.isFeatureEnabled), parts_.vpn);
  // Hidden rows count in the index too. The biometric tile is the twelfth widget of the column, at
  // index 11, so the section takes 11 and the tile moves to 12.
  vpnColumn_->insertWidget(vpnColumn_->indexOf(biometric_), autoConnectSection_);
  // The same position in rows_, so that its order still matches the screen.
  rows_.insert(std::find(rows_.begin(), rows_.end(), biometric_), autoConnectSection_);
}

// Collects the titles of the visible rows in screen order. It returns an empty list before the
// first build, when rows_ is empty.
QStringList SettingsScreen::shownTitles() const {
  QStringList titles;
  // Asks about visibility relative to the list, not the window, so the answer is the same while
  // the spinner hides the scroller or the screen is not on show. A null widget counts as not
  // shown, which lets the sections below pass on parts they may lack.
  const auto shown = [this](const QWidget* widget) { return widget && widget->isVisibleTo(scroller_->widget()); };
  const auto toggleTitle = [&](const SettingsToggleTile* tile) {
    if (shown(tile)) titles << tile->title();
  };
  for (QWidget* row : rows_) {
    if (!shown(row)) continue;
    // The row classes are told apart by their type. Headers and simple tiles give one title each,
    // while the auto-connect section can give up to four, one for each visible row inside it.
    if (auto* header = qobject_cast<SettingsSectionHeader*>(row)) {
      titles << header->text();
    } else if (auto* nav = qobject_cast<SettingsNavTile*>(row)) {
      titles << nav->title();
    } else if (auto* toggle = qobject_cast<SettingsToggleTile*>(row)) {
      titles << toggle->title();
    } else if (auto* destructive = qobject_cast<SettingsDestructiveTile*>(row)) {
      titles << destructive->title();
    } else if (auto* section = qobject_cast<AutoConnectSection*>(row)) {
      toggleTitle(section->bootToggle());
      toggleTitle(section->wifiToggle());
      toggleTitle(section->mobileToggle());
      if (shown(section->alwaysOnRow())) titles << section->alwaysOnRow()->title();
    } else if (auto* biometric = qobject_cast<BiometricLockTile*>(row)) {
      toggleTitle(biometric->toggle());
    } else if (auto* diagnostics = qobject_cast<DiagnosticsTile*>(row)) {
      toggleTitle(diagnostics->toggle());
    } else if (qobject_cast<ThemeSelector*>(row)) {
      titles << AppL10n::of(this).theme();
    }
  }
  return titles;
}

void SettingsScreen::push(const QString& location) { spawnDetached(router_.push(location)); }

// Hands over copies of the bloc pointer and the navigation, so the task can finish after the
// screen is gone.
void SettingsScreen::signOut() { spawnDetached(signOutThenLeave(bloc_, navigation_)); }

// Here this becomes a QPointer in the coroutine's parameter, so the task can tell whether the
// screen still exists.
void SettingsScreen::deleteAccount() { spawnDetached(askThenDelete(this, bloc_, navigation_)); }

// Fills the whole page; the scroller's viewport and the list have their own filling turned off so
// that this colour shows through.
void SettingsScreen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::of(this).background); }

}  // namespace morvane

#include "moc_settings_screen.cpp"
