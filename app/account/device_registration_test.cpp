/*
 * Checks the device registration request from the account API down to the body the fake backend
 * receives. The fixture registers, waits and hands back the raw body, which the tests compare with
 * the preferences store, the fake host's replies or scripted system details. Later registrations
 * in a test see what earlier ones stored, so the order of calls within a test matters. A separate
 * table covers reading the system name from os-release text.
 */
#include "app/account/device_registration.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSysInfo>

#include "app/account/account_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "toolkit/plugins/device_info.h"
#include "toolkit/plugins/os_release.h"
#include "toolkit/plugins/platform_unsupported_error.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Stands in for another system's device information (Windows), or for one
// that tells nothing.
class ScriptedDeviceInfo final : public toolkit::DeviceInfo {
 public:
  // Empty details make the query fail instead of returning blank values.
  explicit ScriptedDeviceInfo(std::optional<toolkit::DesktopDetails> details) : details_(std::move(details)) {}
  QCoro::Task<std::vector<std::string>> systemFeatures() override { co_return {}; }
  QCoro::Task<toolkit::DesktopDetails> desktopDetails() override {
    // As this is a coroutine, the exception is kept in the task and rethrown where the
    // registration awaits it, inside the try block that falls back to the defaults.
    if (!details_) throw toolkit::PlatformUnsupportedError("nothing to tell");
    co_return *details_;
  }

 private:
  std::optional<toolkit::DesktopDetails> details_;
};

class DeviceRegistrationTest : public testing::Test {
 protected:
  // The device information is set globally, so a scripted one must be cleared or it would carry
  // over into the next test.
  ~DeviceRegistrationTest() override { toolkit::setDeviceInfo(nullptr); }

  // Registers through the account's API and returns the body as received.
  std::string registerAndRead(ThisDeviceSources sources) {
    // Without this, a second registration in the same test would find the first request too and
    // break the count of one.
    testbed_.backend().clearRequests();
    toolkit::waitFor(testbed_.accountApi(std::move(sources))->registerThisDevice());
    const auto sent = testbed_.backend().requestsTo("POST", "/devices");
    EXPECT_EQ(sent.size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty list must not be indexed here.
    return sent.empty() ? std::string() : sent[0].body;
  }
  std::optional<QString> storedFingerprint() {
    return toolkit::waitFor(PreferencesStore::instance())->getString(prefs::kDeviceFingerprint);
  }

  AccountTestbed testbed_;
};

TEST_F(DeviceRegistrationTest, WithoutAHostTheFirstRegistrationStoresAFingerprintThatLaterOnesSendAgain) {
  // A fingerprint left from elsewhere would be reused, and the test would no longer see one being
  // made.
  ASSERT_EQ(storedFingerprint(), std::nullopt);
  const Json first = Json::parse(registerAndRead(testbed_.thisDevice()));
  const QString fingerprint = QString::fromStdString(first["fingerprint"].get<std::string>());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(fingerprint).hasMatch()) << first.dump();
  EXPECT_EQ(storedFingerprint(), fingerprint);

  const Json second = Json::parse(registerAndRead(testbed_.thisDevice()));
  EXPECT_EQ(second["fingerprint"], first["fingerprint"]);
}

TEST_F(DeviceRegistrationTest, TheRequestNamesThisComputerWithItsMembersInOrder) {
  const std::string body = registerAndRead(testbed_.thisDevice());
  // The fingerprint is random, so the expected value has to come from the store after the request.
  const std::string fingerprint = storedFingerprint().value_or(QString()).toStdString();
  Json expected;
  expected["name"] = QSysInfo::machineHostName().toStdString();
  expected["fingerprint"] = fingerprint;
  expected["platform"] = "linux";
  expected["platformVersion"] = toolkit::linuxSystemName();
  expected["appVersion"] = "1.0.1";
  // Compares text, not parsed JSON: ordered_json writes members in insertion order, so a changed
  // order fails as well.
  EXPECT_EQ(body, expected.dump());
}

TEST_F(DeviceRegistrationTest, WithAHostItsDeviceIdIsTheFingerprintAndNothingIsStored) {
  testbed_.addHost(toolkit::EncodableValue(std::string("4f1c0e7a-device")));
  const Json sent = Json::parse(registerAndRead(testbed_.thisDevice()));
  EXPECT_EQ(sent["fingerprint"], "4f1c0e7a-device");
  // A host id that is not empty is returned before the store is consulted, so no fingerprint is
  // made.
  EXPECT_EQ(storedFingerprint(), std::nullopt);
}

TEST_F(DeviceRegistrationTest, AHostWithoutAnIdOrWithAnErrorLeavesTheStoredFingerprint) {
  // The null reply is not a string and gives no id. The empty string does pass as an id, but the
  // fingerprint step rejects it. The error and not-implemented replies must end the same way.
  const std::vector<contract::FakeVpnHost::Reply> replies = {
      toolkit::EncodableValue(),
      toolkit::EncodableValue(std::string()),
      contract::FakeVpnHost::ErrorReply{"UNAVAILABLE", "no machine id"},
      contract::FakeVpnHost::NotImplementedReply{},
  };
  // Runs before a host is added, so that a stored fingerprint exists for each later round to fall
  // back on.
  const Json first = Json::parse(registerAndRead(testbed_.thisDevice()));
  for (const auto& reply : replies) {
    testbed_.addHost(reply);
    EXPECT_EQ(Json::parse(registerAndRead(testbed_.thisDevice()))["fingerprint"], first["fingerprint"]);
  }
}

TEST_F(DeviceRegistrationTest, TheNameAndPlatformFollowWhatTheSystemTells) {
  struct Case {
    const char* what;
    std::optional<toolkit::DesktopDetails> details;
    bool isTv;
    Json expected;  // name, platform, platformVersion
  };
  const std::vector<Case> cases = {
      {"Windows", toolkit::DesktopDetails{"windows", "DESKTOP-7Q2", "22631"}, false,
       {{"name", "DESKTOP-7Q2"}, {"platform", "windows"}, {"platformVersion", "Windows (build 22631)"}}},
      {"nothing told", std::nullopt, false, {{"name", "My Device"}, {"platform", "android"}}},
      {"nothing told on a TV", std::nullopt, true, {{"name", "My Device"}, {"platform", "android_tv"}}},
  };
  for (const Case& c : cases) {
    toolkit::setDeviceInfo(std::make_shared<ScriptedDeviceInfo>(c.details));
    Json sent = Json::parse(registerAndRead(testbed_.thisDevice(c.isTv)));
    EXPECT_EQ(sent["appVersion"], "1.0.1") << c.what;
    // The fingerprint differs between installations and the version is checked above. With both
    // removed, the whole rest is compared, which also shows that no platformVersion is sent when
    // the system tells nothing.
    sent.erase("fingerprint");
    sent.erase("appVersion");
    EXPECT_EQ(sent, c.expected) << c.what;
  }
}

TEST_F(DeviceRegistrationTest, ARefusedRegistrationEndsSilently) {
  testbed_.backend().addFault(answerOnce("POST", "/devices", 500));
  registerAndRead(testbed_.thisDevice());
  toolkit::waitFor(testbed_.accountApi(ThisDeviceSources{})->registerThisDevice());
  // Reaching this point is the check: an exception escaping either registration would have failed
  // the test.
  SUCCEED();
}

TEST(OsReleaseTest, ThePrettyNameIsReadAsTheShellWould) {
  struct Case {
    const char* contents;
    std::optional<std::string> expected;
  };
  // Quotes of both kinds are stripped, \" inside them becomes a plain quote and a trailing
  // carriage return is dropped. An empty value counts as no name, as does a commented line.
  const std::vector<Case> cases = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Arch Linux'", "Arch Linux"},
      {"PRETTY_NAME=Fedora\r\n", "Fedora"},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
      {"NAME=Alpine\n", std::nullopt},
      {"PRETTY_NAME=\"\"\n", std::nullopt},
      {"#PRETTY_NAME=\"commented\"\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(toolkit::osReleasePrettyName(c.contents), c.expected) << c.contents;
}

}  // namespace
}  // namespace morvane
