/*
 * Runs the startup update check from a real home screen against a local test server and looks at
 * the dialogs, snack bars, files and installer arguments that result. A test first sets timeouts
 * and limits on the fixture and serves a manifest, then opens "/home", whose screen starts the
 * check through the fixture's counting wrapper. It clicks through the dialogs and waits for the
 * check to end before it looks at the outcome. Tests that loop go back to "/settings" between
 * rounds, so the next round opens the home screen anew.
 */
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "app/components/components_test_fixture.h"
#include "app/connection/connection_bloc_test_support.h"
#include "app/connection/home/home_screen.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/update/update_dialogs.h"
#include "testbed/backend/backend_server.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/linear_progress.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/overlay/dialog.h"
#include "toolkit/ui/overlay/overlay_root.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using toolkit::ui::Route;
using toolkit::ui::RouteError;

const std::string kInstaller = MORVANE_INSTALLER_STANDIN_PATH;
// Compared as a whole list, so the order of the arguments counts as well as their values.
const QStringList kInstallerArguments{"/SILENT", "/CLOSEAPPLICATIONS", "/RESTARTAPPLICATIONS", "/NOCANCEL"};

// Throws when the file cannot be opened, so that no test goes on with the digest of nothing. The
// hex digits come out in lower case.
std::string installerDigest() {
  QFile file(QString::fromStdString(kInstaller));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no installer stand-in");
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

// "/home" on a router of the test's own, over the real connection bloc and
// the testbed, whose update site serves the manifest each test sets and the
// stand-in installer. The update check is the real one, trusting the
// testbed's certificate as the configuration's extra authority; only its quit is
// recorded instead of ending the test's event loop.
class HomeUpdateCheckTest : public ConnectionBlocTest, public ThemedTestWindow {
 protected:
  HomeUpdateCheckTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    // Names the file that recordedArguments() reads back; it lies in the temporary folder, so it
    // goes with the fixture.
    qputenv("MORVANE_INSTALLER_RECORD", QFile::encodeName(record()));
    // Called for its effect alone: the route builder below hands bloc_ to the screen.
    bloc();
    router.addRoute("/home", [this](Route&) -> std::unique_ptr<QWidget> {
      HomeScreenOptions options{[](std::string_view) { return false; },
                                [] { return std::unique_ptr<toolkit::Connectivity>(); }, noWait};
      // The screen's check goes through check(), which counts it and puts the fixture's limits
      // into its options.
      options.updateCheck = [this](QPointer<QWidget> context) { return check(std::move(context)); };
      options.updateCheckDelay = updateCheckDelay;
      auto screen = std::make_unique<HomeScreen>(auth, bloc_, router, std::move(options));
      shown = screen.get();
      return screen;
    });
    // Somewhere else to go, so that tests can take the home screen off the navigator.
    router.addRoute("/settings", [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router.navigator(), &window));
    window.resize(430, 820);
  }

  ~HomeUpdateCheckTest() override {
    // check() is a coroutine that writes to this fixture's counters after it resumes, so the
    // fixture must outlive it. The wait is on running checks, not ended ones, since loops reset
    // checksEnded and one test starts no check at all.
    eventually([this] { return checksRunning == 0; }, "the update checks end");
    auth->close();
    qunsetenv("MORVANE_INSTALLER_RECORD");
  }

  // The auto-connect's waits end at once.
  static QCoro::Task<> noWait(std::chrono::milliseconds) { co_return; }

  // Wraps the real check in counters. An exception from it would skip the last two lines, leaving
  // checksRunning at 1 and checksEnded untouched, so the waits on them would not be met.
  QCoro::Task<> check(QPointer<QWidget> context) {
    ++checksStarted;
    ++checksRunning;
    // The configuration and the fixture's limits are read here, when the check starts; a change
    // made after that does not reach it.
    UpdaterOptions options = UpdaterOptions::fromConfig();
    options.installerFolder = std::filesystem::path(folder.path().toStdString());
    options.transfer.stallTimeout = stallTimeout;
    options.transfer.deadline = transferDeadline;
    options.installerSizeLimit = installerSizeLimit;
    options.quit = [this] { onQuit(); };
    QCoro::Task<> checking = runStartupUpdateCheck(std::move(context), std::move(options));
    co_await std::move(checking);
    --checksRunning;
    ++checksEnded;
  }

  // What the progress dialog shows as the program is about to quit.
  void onQuit() {
    ++quits;
    const auto* dialog = shownDialog<UpdateProgressDialog>();
    // Without a progress dialog the two recorded values stay as they were.
    if (dialog == nullptr) return;
    // Read at this moment because the dialog is gone once the check has ended. An empty optional
    // means the bar has no value to show.
    barAtQuit = dialog->bar()->value();
    percentageAtQuit = dialog->percentage()->text();
  }

  QString record() const { return folder.filePath("installer-arguments"); }
  std::string installerUrl() const {
    return "https://127.0.0.1:" + std::to_string(backend_.port()) + testbed::BackendServer::kInstallerPath;
  }

  // The manifest offering `version` with the stand-in installer.
  void offer(const std::string& version, Json extra = Json::object(), Json site = Json::object()) {
    Json manifest{{"version", version}, {"url", installerUrl()}, {"sha256", installerDigest()}, {"notes", "Fixes."}};
    // A field in `extra` replaces the default of the same name or adds a new one.
    for (const auto& [key, value] : extra.items()) manifest[key] = value;
    // A null in `extra` takes the field out: {"notes", nullptr} leaves a manifest without notes.
    // erase() returns the next element, so the loop steps on by itself only when it keeps one.
    for (auto it = manifest.begin(); it != manifest.end();) it = it->is_null() ? manifest.erase(it) : std::next(it);
    serve(manifest.dump(), std::move(site));
  }
  // Sends the text as it stands, which lets tests serve manifests that offer() could not build.
  // `site` carries switches for the server, such as stallInstaller or sizeKnown.
  void serve(const std::string& manifest, Json site = Json::object()) {
    site["manifest"] = manifest;
    site["installerFile"] = kInstaller;
    backend_.setUpdateSite(site);
  }

  // The route builder sets `shown` while the navigation runs, so it is read only after the wait.
  HomeScreen& open() {
    toolkit::waitFor(router.go("/home"));
    show();
    return *shown;
  }

  // Goes further than a plain navigation: it returns once the screen has been destroyed, which
  // `shown`, a QPointer, tells by turning null.
  void leaveHome() {
    toolkit::waitFor(router.go("/settings"));
    // The navigator deletes a removed page later, from the event loop.
    eventually([this] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return shown.isNull();
    }, "the home screen goes");
  }

  // Waits for exactly one ended check, so a test that opens the screen repeatedly must set
  // checksEnded to 0 before each round.
  void waitForCheckEnd() { eventually([this] { return checksEnded == 1; }, "the update check ends"); }

  // The dialog of that kind on the topmost modal that is not closing.
  template <typename Dialog>
  Dialog* shownDialog() {
    toolkit::ui::ModalLayer* layer = toolkit::ui::ModalLayer::topmost(toolkit::ui::overlayRoot(&window));
    return layer == nullptr ? nullptr : layer->findChild<Dialog*>();
  }

  UpdateAvailableDialog* offered() {
    eventually([this] { return shownDialog<UpdateAvailableDialog>() != nullptr; }, "the offer shows");
    // Moves the clock on by the dialog's duration before a test clicks in it, then looks the
    // dialog up again rather than keeping an earlier pointer.
    advance(toolkit::ui::DialogLayer::kDuration);
    return shownDialog<UpdateAvailableDialog>();
  }

  void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  bool anyModal() { return toolkit::ui::ModalLayer::topmost(toolkit::ui::overlayRoot(&window)) != nullptr; }

  const toolkit::ui::SnackBar* snackBar() {
    return toolkit::ui::SnackBarHost::of(toolkit::ui::overlayRoot(&window)).queue().current();
  }
  // The snack bars shown so far go, so that the next one is current at once.
  void dropSnackBars() {
    // findChild() gives null when there is no host, and deleting null does nothing, so this may
    // also run before the first bar.
    delete toolkit::ui::overlayRoot(&window)->findChild<toolkit::ui::SnackBarHost*>(QString(),
                                                                                    Qt::FindDirectChildrenOnly);
  }

  // One argument per line. An empty list also stands for a file that does not exist, which is how
  // tests see that no installer ran.
  QStringList recordedArguments() const {
    QFile file(record());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // The version is part of the file name, so each offered version has a path of its own.
  std::filesystem::path installerFile(const std::string& version) const {
    return std::filesystem::path(folder.path().toStdString()) / ("MorvaneVPN-Setup-" + version + ".exe");
  }

  // Declared first and so destroyed last of these members; the folder and its files are removed
  // then.
  QTemporaryDir folder;
  toolkit::ui::Router router;
  std::shared_ptr<AuthBloc> auth = std::make_shared<AuthBloc>(nullptr);
  QPointer<HomeScreen> shown;
  // Zero here keeps tests from waiting. This delay and the limits below must be set before open(),
  // as they are copied into the options from there on.
  std::chrono::milliseconds updateCheckDelay{0};
  std::chrono::milliseconds stallTimeout{30'000};
  std::chrono::milliseconds transferDeadline{kTransferDeadline};
  qint64 installerSizeLimit = kInstallerSizeLimit;
  int checksStarted = 0;
  int checksRunning = 0;
  int checksEnded = 0;
  int quits = 0;
  std::optional<double> barAtQuit;
  QString percentageAtQuit;
};

// Offers 1.0.1 because that version brings up no dialog, so the check ends without a click.
TEST_F(HomeUpdateCheckTest, TheCheckRunsOnceAfterTheFirstFrame) {
  offer("1.0.1");
  open();
  waitForCheckEnd();
  // The fixture overrides the delay, so the default is checked on options of its own.
  EXPECT_EQ(HomeScreenOptions{}.updateCheckDelay, 3s);
  // A further frame must not start a second check.
  shown->repaint();
  EXPECT_EQ(checksStarted, 1);
  EXPECT_EQ(backend_.manifestRequests(), 1);
}

TEST_F(HomeUpdateCheckTest, OnlyANewerVersionIsOffered) {
  // 1.0.1 is not offered and 1.0.2 is, which puts the boundary between them. Shorter versions
  // compare by their leading parts: 1.1 and 2 both beat 1.0.1. A slash or backslash rules a
  // version out even after a newer number, since the version ends up in a file name.
  const struct {
    std::string version;
    bool offered;
  } cases[] = {{"1.0.1", false}, {"1.0.0", false}, {"1.0.2", true}, {"1.1", true}, {"2", true}, {"1.0.2-rc1", true},
               {"1.0.2/x", false}, {"1.0.2\\x", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    offer(c.version);
    checksEnded = 0;
    if (c.offered) {
      open();
      UpdateAvailableDialog* dialog = offered();
      EXPECT_EQ(dialog->versionLine()->text(), QString::fromStdString("Morvane VPN " + c.version + " is available."));
      // The check waits for an answer to its dialog, so it can end only after this click.
      click(dialog->laterButton());
      waitForCheckEnd();
    } else {
      open();
      waitForCheckEnd();
      EXPECT_FALSE(anyModal());
    }
    // Leaving makes the next round build a new screen, and with it a new check.
    toolkit::waitFor(router.go("/settings"));
    eventually([this] { return !anyModal(); }, "no dialog left");
  }
}

TEST_F(HomeUpdateCheckTest, ABrokenManifestOffersNothing) {
  const std::string url = installerUrl();
  // The bodies range from text that is no JSON, through a wrong top-level type, to single fields
  // of a wrong type, absent or blank. The one with an explicit null digest is refused here, while
  // a manifest without the field is still offered and fails after the download. The last one is
  // complete but for its plain http address, so the scheme alone decides.
  const std::string bodies[] = {
      "not json",
      "[\"1.0.2\"]",
      Json{{"version", 102}, {"url", url}}.dump(),
      Json{{"version", "1.0.2"}, {"url", 5}}.dump(),
      Json{{"version", "1.0.2"}}.dump(),
      Json{{"version", "1.0.2"}, {"url", "  "}}.dump(),
      Json{{"version", "1.0.2"}, {"url", url}, {"sha256", Json::array()}}.dump(),
      Json{{"version", "1.0.2"}, {"url", url}, {"notes", true}}.dump(),
      Json{{"version", "1.0.2"}, {"url", url}, {"sha256", nullptr}}.dump(),
      Json{{"version", "1.0.2"}, {"url", "http://127.0.0.1:" + std::to_string(backend_.port()) +
                                            testbed::BackendServer::kInstallerPath},
           {"sha256", installerDigest()}}.dump(),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    // serve() and not offer(), which would take the null out and fill in defaults.
    serve(body);
    checksEnded = 0;
    open();
    waitForCheckEnd();
    EXPECT_FALSE(anyModal());
    toolkit::waitFor(router.go("/settings"));
  }
}

TEST_F(HomeUpdateCheckTest, AManifestUpToItsBoundIsOfferedAndOneByteMoreIsNot) {
  const std::string manifest =
      Json{{"version", "1.0.2"}, {"url", installerUrl()}, {"sha256", installerDigest()}}.dump();
  // Padding brings the body to the exact size: a manifest of 200 bytes gets the limit minus 200
  // spaces, then one more in the second round.
  for (const qint64 size : {kManifestSizeLimit, kManifestSizeLimit + 1}) {
    SCOPED_TRACE(size);
    // Trailing white space leaves the JSON as it is.
    serve(manifest + std::string(size - manifest.size(), ' '));
    checksEnded = 0;
    open();
    if (size <= kManifestSizeLimit) {
      click(offered()->laterButton());
      waitForCheckEnd();
    } else {
      waitForCheckEnd();
      EXPECT_FALSE(anyModal());
    }
    toolkit::waitFor(router.go("/settings"));
    eventually([this] { return !anyModal(); }, "no dialog left");
  }
}

TEST_F(HomeUpdateCheckTest, WithoutExtraAuthoritiesTheCheckKeepsQtsDefaultTls) {
  // The process's default TLS configuration stands in for the system's own
  // store: trusting the testbed there, the check gets through only if it
  // keeps the default instead of listing the system's authorities itself.
  AppConfigValues values = testbedAppConfig(backend_);
  values.extraCaCertificates.clear();
  // Replaced before open(), because check() reads the configuration when the check starts.
  AppConfig::resetForTesting();
  AppConfig::set(values);
  const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusting = saved;
  trusting.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(backend_.certificateFile())));
  QSslConfiguration::setDefaultConfiguration(trusting);
  offer("1.0.2");
  open();
  click(offered()->updateNowButton());
  waitForCheckEnd();
  // The default is shared by the whole process, so it is put back for the tests that follow, and
  // only once the check no longer needs it.
  QSslConfiguration::setDefaultConfiguration(saved);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(recordedArguments(), kInstallerArguments);
}

TEST_F(HomeUpdateCheckTest, WithoutNotesTheOfferShowsTheVersionLineAndTheClosingRemarkOnly) {
  // offer() drops the null, so the manifest has no notes field, and the dialog then has no notes
  // label.
  offer("1.0.2", {{"notes", nullptr}});
  open();
  UpdateAvailableDialog* dialog = offered();
  EXPECT_EQ(dialog->notes(), nullptr);
  EXPECT_EQ(dialog->versionLine()->text(), "Morvane VPN 1.0.2 is available.");
  EXPECT_EQ(dialog->closingRemark()->text(), "The app will close briefly to install, then reopen.");
  click(dialog->laterButton());
  waitForCheckEnd();
}

TEST_F(HomeUpdateCheckTest, LaterAndDismissingDoNothing) {
  // Both ways out must leave the same state: no dialog, no message and no request for the
  // installer.
  for (const bool later : {true, false}) {
    SCOPED_TRACE(later ? "Later" : "Escape");
    offer("1.0.2");
    checksEnded = 0;
    open();
    UpdateAvailableDialog* dialog = offered();
    EXPECT_EQ(dialog->notes()->text(), "Fixes.");
    if (later) {
      click(dialog->laterButton());
    } else {
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
    waitForCheckEnd();
    EXPECT_FALSE(anyModal());
    EXPECT_EQ(snackBar(), nullptr);
    EXPECT_EQ(backend_.installerRequests(), 0);
    toolkit::waitFor(router.go("/settings"));
  }
}

TEST_F(HomeUpdateCheckTest, UpdateNowDownloadsChecksStartsTheInstallerAndQuits) {
  // With a known size the bar ends at 1.0 and the text at 100%; with an unknown one the bar has no
  // value and the text stays at 0%. The second case also gives the digest in upper case, which
  // must match the lower-case one computed from the file.
  const struct {
    std::string version;
    bool sizeKnown;
    bool upperCaseDigest;
    std::optional<double> bar;
    QString percentage;
  } cases[] = {{"1.0.2", true, false, 1.0, "100%"},
               {"1.0.2-rc1", false, true, std::nullopt, "0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    offer(c.version, {{"sha256", c.upperCaseDigest ? QString::fromStdString(installerDigest()).toUpper().toStdString()
                                                    : installerDigest()}},
          {{"sizeKnown", c.sizeKnown}});
    checksEnded = 0;
    quits = 0;
    // Without this the second round could read the arguments recorded by the first.
    QFile::remove(record());
    open();
    click(offered()->updateNowButton());
    waitForCheckEnd();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(barAtQuit, c.bar);
    EXPECT_EQ(percentageAtQuit, c.percentage);
    EXPECT_EQ(recordedArguments(), kInstallerArguments);
    // lstat() does not follow links, so a regular file here means the path itself is one.
    struct stat info {};
    ASSERT_EQ(lstat(installerFile(c.version).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask takes in the set-user-ID, set-group-ID and sticky bits, so the mode must be exactly
    // read, write and execute for the owner and nothing else.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_FALSE(anyModal());
    EXPECT_EQ(snackBar(), nullptr);
    toolkit::waitFor(router.go("/settings"));
  }
}

TEST_F(HomeUpdateCheckTest, APlantedLinkAtTheInstallersPathIsReplacedNotFollowed) {
  const std::filesystem::path target = std::filesystem::path(folder.path().toStdString()) / "elsewhere";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // link is made.
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, installerFile("1.0.2"));
  offer("1.0.2");
  open();
  click(offered()->updateNowButton());
  waitForCheckEnd();
  EXPECT_EQ(quits, 1);
  // Two things must hold: the link has given way to a real file, and the file it pointed to still
  // has its old content. Writing through the link would break both.
  EXPECT_FALSE(std::filesystem::is_symlink(installerFile("1.0.2")));
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
}

TEST_F(HomeUpdateCheckTest, AWrongOrMissingDigestDeletesTheFileAndSaysSo) {
  // A digest of the right length that does not match, then none at all, since offer() removes the
  // null, then a blank one. All three are offered and downloaded, and fail only afterwards.
  const std::vector<Json> manifests{Json{{"sha256", std::string(64, '0')}}, Json{{"sha256", nullptr}},
                                    Json{{"sha256", "  "}}};
  for (const Json& extra : manifests) {
    SCOPED_TRACE(extra.dump());
    offer("1.0.2", extra);
    checksEnded = 0;
    open();
    click(offered()->updateNowButton());
    waitForCheckEnd();
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(std::filesystem::exists(installerFile("1.0.2")));
    ASSERT_NE(snackBar(), nullptr);
    EXPECT_EQ(snackBar()->text, "Downloaded file failed integrity check. Update aborted.");
    EXPECT_EQ(snackBar()->background, QColor::fromRgb(0xB71C1C));
    EXPECT_EQ(snackBar()->duration, 4s);
    EXPECT_FALSE(anyModal());
    EXPECT_TRUE(recordedArguments().isEmpty());
    toolkit::waitFor(router.go("/settings"));
  }
}

TEST_F(HomeUpdateCheckTest, AnInstallerChangedOnTheWayFailsTheCheck) {
  // The manifest carries the digest of the file on disk while the server alters what it sends, so
  // the two differ.
  offer("1.0.2", {}, {{"corruptInstaller", true}});
  open();
  click(offered()->updateNowButton());
  waitForCheckEnd();
  EXPECT_EQ(quits, 0);
  ASSERT_NE(snackBar(), nullptr);
  EXPECT_EQ(snackBar()->text, "Downloaded file failed integrity check. Update aborted.");
  EXPECT_FALSE(std::filesystem::exists(installerFile("1.0.2")));
}

TEST_F(HomeUpdateCheckTest, AStalledDownloadFailsAfterTheTimeOut) {
  // Shorter than the fixture's 30 s, and the source of the "1 s" in the message.
  stallTimeout = 1s;
  offer("1.0.2", {}, {{"stallInstaller", true}});
  open();
  click(offered()->updateNowButton());
  eventually([this] { return shownDialog<UpdateProgressDialog>() != nullptr; }, "the progress shows");
  waitForCheckEnd();
  EXPECT_EQ(quits, 0);
  ASSERT_NE(snackBar(), nullptr);
  EXPECT_EQ(snackBar()->text, "Update failed: nothing received for 1 s");
  EXPECT_FALSE(anyModal());
  EXPECT_FALSE(std::filesystem::exists(installerFile("1.0.2")));
}

TEST_F(HomeUpdateCheckTest, ADownloadPastItsDeadlineOrSizeFailsAndLeavesNoFile) {
  // At 20 ms a byte the first download never comes near the 30 s stall timeout, so the 1 s
  // deadline has to end it. The other two keep the normal deadline and meet a bound of 1024 bytes,
  // shown as 1 KiB, once with the size announced and once without.
  const struct {
    const char* what;
    Json site;
    std::chrono::milliseconds deadline;
    qint64 sizeLimit;
    QString message;
  } cases[] = {
      {"a byte at a time, never stalling", {{"trickleInstallerMs", 20}}, 1s, kInstallerSizeLimit,
       "Update failed: not finished within 1 s"},
      {"larger than its bound, as announced", {{"sizeKnown", true}}, kTransferDeadline, 1024,
       "Update failed: larger than 1 KiB"},
      {"larger than its bound, unannounced", {{"sizeKnown", false}}, kTransferDeadline, 1024,
       "Update failed: larger than 1 KiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    transferDeadline = c.deadline;
    installerSizeLimit = c.sizeLimit;
    offer("1.0.2", {}, c.site);
    checksEnded = 0;
    // Two of the cases expect the same message, so a bar left from the round before could pass for
    // the new one.
    dropSnackBars();
    open();
    click(offered()->updateNowButton());
    waitForCheckEnd();
    EXPECT_EQ(quits, 0);
    ASSERT_NE(snackBar(), nullptr);
    EXPECT_EQ(snackBar()->text, c.message);
    EXPECT_FALSE(anyModal());
    EXPECT_FALSE(std::filesystem::exists(installerFile("1.0.2")));
    EXPECT_TRUE(recordedArguments().isEmpty());
    toolkit::waitFor(router.go("/settings"));
  }
}

TEST_F(HomeUpdateCheckTest, AFailedDownloadSaysWhy) {
  // Replaces the default address with a path that has no installer behind it.
  offer("1.0.2", {{"url", "https://127.0.0.1:" + std::to_string(backend_.port()) + "/downloads/missing.exe"}});
  open();
  click(offered()->updateNowButton());
  waitForCheckEnd();
  ASSERT_NE(snackBar(), nullptr);
  EXPECT_TRUE(snackBar()->text.startsWith("Update failed: ")) << snackBar()->text.toStdString();
  // Some reason must follow the prefix; its wording is left open.
  EXPECT_GT(snackBar()->text.size(), QString("Update failed: ").size());
  EXPECT_FALSE(std::filesystem::exists(installerFile("1.0.2")));
}

TEST_F(HomeUpdateCheckTest, AHomeScreenGoneBeforeTheManifestArrivesShowsNothing) {
  offer("1.0.2", {}, {{"stallManifest", true}});
  open();
  // Leaving any earlier could stop the check before it had asked for the manifest, which is
  // another case.
  eventually([this] { return backend_.manifestRequests() == 1; }, "the manifest is asked for");
  leaveHome();
  // The manifest without the stall is set only once the screen is gone, so an answer finds nothing
  // left to show an offer on.
  offer("1.0.2");
  waitForCheckEnd();
  EXPECT_FALSE(anyModal());
}

TEST_F(HomeUpdateCheckTest, AHomeScreenGoneDuringTheDownloadShowsNoSnackBarAndLeavesNoDialog) {
  // The server holds the installer back, so this timeout keeps the wait for the end of the check
  // short.
  stallTimeout = 1s;
  offer("1.0.2", {}, {{"stallInstaller", true}});
  open();
  click(offered()->updateNowButton());
  eventually([this] { return backend_.installerRequests() == 1; }, "the installer is asked for");
  leaveHome();
  waitForCheckEnd();
  EXPECT_EQ(snackBar(), nullptr);
  EXPECT_FALSE(anyModal()) << "the progress dialog cannot be dismissed: it must not stay";
}

TEST_F(HomeUpdateCheckTest, AHomeScreenClosedBeforeTheDelayChecksNothing) {
  // An hour is far longer than the test runs, so a check could start only if leaving failed to
  // call it off.
  updateCheckDelay = std::chrono::hours(1);
  offer("1.0.2");
  open();
  shown->repaint();
  leaveHome();
  // Gives anything still queued a chance to run before the counts are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(checksStarted, 0);
  EXPECT_EQ(backend_.manifestRequests(), 0);
}

}  // namespace
}  // namespace morvane
