/*
 * Checks the bookkeeping of KillSwitch without touching a firewall: which runs it asks for, when
 * it counts as active, and when its record on disk stays or goes. ScriptedElevation takes the
 * place of the system's elevation, notes each request and answers as the test last told it. The
 * record tests share one scratch folder between several KillSwitch objects, so that a fresh object
 * shows what a later process would learn from the disk alone. A kill switch keeps a reference to
 * its elevation and may use it in its destructor, so the elevation has to be declared first.
 */
#include "host/vpn_plugin/kill_switch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "host/platform/firewall.h"
#include "host/platform/linux/prompt_elevation.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/testing/held_runs.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"

namespace morvane::host {
namespace {

using testing::kNft;
constexpr char kServer[] = "203.0.113.7";
constexpr std::int32_t kServerPort = 443;
const std::filesystem::path kInstalledCorePath = "/opt/morvane/nimbrel";

// Elevated runs that stand in for the firewall tool's: they never start it.
// A held run ends with 0 once the test releases it.
enum class Answer { ExitZero, ExitOne, Declined, Failed, StartedWithoutProcess, HeldThenZero };

// `answer` is read anew at each start, so a test can let an arm succeed and then have the disarm
// refused. The exit answers start real shell processes, so that waiting and reading the exit code
// work as they do for a real run.
class ScriptedElevation : public platform::Elevation {
 public:
  platform::ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    // Noted before the answer is chosen, so declined and failed starts count too. The tests rely
    // on this to tell "asked and refused" from "never asked".
    asked.push_back(program);
    lastArguments = arguments;
    switch (answer) {
      case Answer::ExitZero:
        return shell_.Start("/bin/sh", {"-c", "exit 0"});
      case Answer::ExitOne:
        return shell_.Start("/bin/sh", {"-c", "exit 1"});
      case Answer::Declined:
        return {platform::ElevatedStartOutcome::Declined, std::nullopt};
      case Answer::Failed:
        // A start left at its defaults has no process, and the tests expect it not to count as
        // started.
        return {};
      case Answer::StartedWithoutProcess:
        return {platform::ElevatedStartOutcome::Started, std::nullopt};
      case Answer::HeldThenZero: {
        // The held command is /bin/true behind a gate: it keeps running until Release and then
        // ends with 0, which lets a test outlast an arm's wait on purpose.
        const testing::HeldRuns::Command held = held_.Hold("/bin/true", {});
        return shell_.Start(held.program, held.arguments);
      }
    }
    return {};
  }
  bool Release() { return held_.ReleaseAll(); }

  Answer answer = Answer::ExitZero;
  std::vector<std::filesystem::path> asked;
  std::vector<std::string> lastArguments;

 private:
  platform::PromptElevation shell_{std::nullopt};
  testing::HeldRuns held_;
};

struct ArmCase {
  const char* name;
  Answer answer;
  bool armed;
  friend void PrintTo(const ArmCase& value, std::ostream* out) { *out << value.name; }
};

// Each answer is tried on a fresh kill switch and on one already armed, because a failed arm must
// not undo an earlier success.
class ArmOutcomeTest : public ::testing::TestWithParam<ArmCase> {};

TEST_P(ArmOutcomeTest, OnlyARunThatSucceededArmsAndAFailureLeavesActiveAsItWas) {
  for (const bool activeBefore : {false, true}) {
    SCOPED_TRACE(activeBefore ? "active before" : "not active before");
    ScriptedElevation elevation;
    KillSwitch killSwitch(TunSettings{}, elevation);
    if (activeBefore) {
      ASSERT_TRUE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
    }
    elevation.answer = GetParam().answer;
    EXPECT_EQ(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort), GetParam().armed);
    // With Declined and an earlier arm, Arm gives false while `active` stays true, since the
    // earlier rules were not replaced.
    EXPECT_EQ(killSwitch.active(), GetParam().armed || activeBefore);
    EXPECT_EQ(elevation.asked.back(), kNft);
  }
}

// StartedWithoutProcess arms because Arm can only check an exit code when it was handed a process.
// HeldThenZero is left to the tests with a short wait; here it would use up the default five
// seconds. The case names become parts of test names, so they are letters only.
INSTANTIATE_TEST_SUITE_P(Answers, ArmOutcomeTest,
                         ::testing::Values(ArmCase{"ExitZero", Answer::ExitZero, true},
                                           ArmCase{"ExitOne", Answer::ExitOne, false},
                                           ArmCase{"Declined", Answer::Declined, false},
                                           ArmCase{"Failed", Answer::Failed, false},
                                           ArmCase{"StartedWithoutProcess", Answer::StartedWithoutProcess, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KillSwitchTest, TheRulesNameTheServerAndTheAdapter) {
  ScriptedElevation elevation;
  TunSettings tunnel;
  tunnel.interfaceName = u"mvtest0";
  KillSwitch killSwitch(tunnel, elevation);
  ASSERT_TRUE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
  // Joined with line breaks, so that the texts looked for below must each lie within one argument
  // and cannot match across two.
  const std::string all = [&] {
    std::string joined;
    for (const std::string& argument : elevation.lastArguments) joined += argument + "\n";
    return joined;
  }();
  // The words and spaces around the values make the match exact: port 4430 or a longer address
  // would not fit.
  EXPECT_NE(all.find(" ip daddr 203.0.113.7 tcp dport 443 accept "), std::string::npos) << all;
  EXPECT_NE(all.find(" oifname \"mvtest0\" accept "), std::string::npos) << all;
}

TEST(KillSwitchTest, DisarmEndsActiveWhateverTheRunGives) {
  for (const Answer answer : {Answer::ExitZero, Answer::ExitOne, Answer::Declined, Answer::Failed}) {
    ScriptedElevation elevation;
    KillSwitch killSwitch(TunSettings{}, elevation);
    ASSERT_TRUE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
    elevation.answer = answer;
    killSwitch.Disarm();
    EXPECT_FALSE(killSwitch.active());
    // One run for the arm and one for the disarm: a disarm that fails is not tried again. As
    // `active` is false by now, the destructor adds no third.
    EXPECT_EQ(elevation.asked.size(), 2u);
  }
}

TEST(KillSwitchTest, TheDestructorDisarmsOnlyWhenActive) {
  ScriptedElevation elevation;
  { KillSwitch idle(TunSettings{}, elevation); }
  // Neither the constructor nor the destructor of a kill switch that never armed may ask for
  // elevation, which could mean a prompt for nothing.
  EXPECT_TRUE(elevation.asked.empty());
  {
    KillSwitch armed(TunSettings{}, elevation);
    ASSERT_TRUE(armed.Arm(kInstalledCorePath, kServer, kServerPort));
  }
  EXPECT_EQ(elevation.asked.size(), 2u);
  {
    KillSwitch disarmed(TunSettings{}, elevation);
    ASSERT_TRUE(disarmed.Arm(kInstalledCorePath, kServer, kServerPort));
    disarmed.Disarm();
  }
  // Two runs from before, plus this arm and its explicit disarm. A destructor that disarmed a
  // second time would make it five.
  EXPECT_EQ(elevation.asked.size(), 4u);
}

TEST(KillSwitchTest, AServerThatIsNotAnIpv4AddressArmsNothing) {
  for (const std::string server : {"", "vpn.example.com", "2001:db8::1", "203.0.113", "203.0.113.7 ", "203.0.113.256",
                                   "203.0.113.7 accept ; flush ruleset", "203.0.113.07"}) {
    ScriptedElevation elevation;
    KillSwitch killSwitch(TunSettings{}, elevation);
    EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, server, kServerPort)) << server;
    EXPECT_FALSE(killSwitch.active());
    // The refusal comes from parsing, before any run is built, so no elevation is requested and
    // none of this text reaches a command line.
    EXPECT_TRUE(elevation.asked.empty()) << server;
  }
}

TEST(KillSwitchTest, APortOutsideTheTcpRangeArmsNothing) {
  // Arm must check the range before it narrows the port to 16 bits: 65536 and 1 << 20 would both
  // become 0, and -1 would become 65535.
  for (const std::int32_t port : {0, -1, 65536, 1 << 20}) {
    ScriptedElevation elevation;
    KillSwitch killSwitch(TunSettings{}, elevation);
    EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, kServer, port)) << port;
    EXPECT_FALSE(killSwitch.active());
    EXPECT_TRUE(elevation.asked.empty()) << port;
  }
}

// The constructor takes any name and reports nothing; the refusal shows only in Arm, when no run
// can be built. The cases are an empty name, one with a space, one whose quote would end the
// quoted name in the rule, and one of 27 characters, where Linux allows 15.
TEST(KillSwitchTest, AnAdapterThatCannotBeNamedSafelyArmsNothing) {
  for (const std::u16string name : {u"", u"Morvane VPN", u"tun\" accept ; flush ruleset ; \"", u"MorvaneVPN-with-a-long-name"}) {
    ScriptedElevation elevation;
    TunSettings tunnel;
    tunnel.interfaceName = name;
    KillSwitch killSwitch(tunnel, elevation);
    EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
    EXPECT_TRUE(elevation.asked.empty());
  }
  ScriptedElevation elevation;
  TunSettings tunnel;
  // Without "/n" the address does not parse as a prefix, so the kill switch has no tunnel network
  // and Arm refuses although server, port and adapter name are fine.
  tunnel.address = "172.19.34.1";
  KillSwitch killSwitch(tunnel, elevation);
  EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
  EXPECT_TRUE(elevation.asked.empty());
}

// An earlier kill switch in force whose disarm, as it went, was refused: its
// rules stay recorded in `folder`.
void LeaveRecordedRules(ScriptedElevation& elevation, const std::filesystem::path& folder) {
  KillSwitch earlier(TunSettings{}, elevation, folder);
  // In a helper this assertion only leaves the helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_TRUE(earlier.Arm(kInstalledCorePath, kServer, kServerPort));
  // Set while `earlier` still lives: its destructor disarms at the closing brace, gets this answer
  // and therefore leaves the record. The answer stays Declined for the caller, who must set the
  // next one.
  elevation.answer = Answer::Declined;
}

struct RecordCase {
  const char* name;
  Answer disarmAnswer;
  // Only a disarm whose run succeeded took the rules away.
  bool recordedAfterDisarm;
  friend void PrintTo(const RecordCase& value, std::ostream* out) { *out << value.name; }
};

class KillSwitchRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(KillSwitchRecordTest, ALaterKillSwitchSeesTheRulesUntilADisarmRemovedThem) {
  testing::ScratchFolder folder;
  ScriptedElevation elevation;
  ASSERT_NO_FATAL_FAILURE(LeaveRecordedRules(elevation, folder.path()));
  KillSwitch later(TunSettings{}, elevation, folder.path());
  // `later` never armed and has no arm pending, so only the record in the folder can make
  // RulesMayBeInForce true here.
  EXPECT_FALSE(later.active());
  EXPECT_TRUE(later.RulesMayBeInForce());

  elevation.answer = GetParam().disarmAnswer;
  // Disarm does its run even when not active; that is how a later process clears rules left by an
  // earlier one.
  later.Disarm();
  EXPECT_EQ(later.RulesMayBeInForce(), GetParam().recordedAfterDisarm);
  // A fresh object reads the folder again, which shows that the disk changed and not just the
  // state of `later`.
  EXPECT_EQ(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce(), GetParam().recordedAfterDisarm);
}

// As with arming, a start that hands back no process counts as done, so it clears the record like
// an exit with 0.
INSTANTIATE_TEST_SUITE_P(Answers, KillSwitchRecordTest,
                         ::testing::Values(RecordCase{"ExitZero", Answer::ExitZero, false},
                                           RecordCase{"StartedWithoutProcess", Answer::StartedWithoutProcess, false},
                                           RecordCase{"ExitOne", Answer::ExitOne, true},
                                           RecordCase{"Declined", Answer::Declined, true},
                                           RecordCase{"Failed", Answer::Failed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KillSwitchRecordTest, AFailedArmRecordsNothingAndNoFolderKeepsNoRecord) {
  testing::ScratchFolder folder;
  ScriptedElevation elevation;
  elevation.answer = Answer::ExitOne;
  KillSwitch failed(TunSettings{}, elevation, folder.path());
  // Arm writes the record before its run starts and takes it back after exit code 1, as there was
  // none before.
  EXPECT_FALSE(failed.Arm(kInstalledCorePath, kServer, kServerPort));
  EXPECT_FALSE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());

  elevation.answer = Answer::ExitZero;
  KillSwitch unrecorded(TunSettings{}, elevation);
  ASSERT_TRUE(unrecorded.Arm(kInstalledCorePath, kServer, kServerPort));
  // Without a folder the answer rests on `active` alone, so it ends with the object.
  EXPECT_TRUE(unrecorded.RulesMayBeInForce());
  unrecorded.Disarm();
  EXPECT_FALSE(unrecorded.RulesMayBeInForce());
  // The record of the failed arm must be gone as a file, and the kill switch without a folder must
  // not have written one.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(KillSwitchRecordTest, ARecordOfAnotherBootOrNamespaceSaysNothing) {
  testing::ScratchFolder folder;
  ScriptedElevation elevation;
  KillSwitch armed(TunSettings{}, elevation, folder.path());
  ASSERT_TRUE(armed.Arm(kInstalledCorePath, kServer, kServerPort));
  const std::filesystem::path record = folder / "kill_switch_armed";
  ASSERT_TRUE(std::filesystem::exists(record));
  std::filesystem::remove(record);
  // Firewall rules live in the kernel, per network namespace, and do not outlast a reboot. A
  // record whose lines do not match the present boot and namespace must therefore count for
  // nothing. `armed` is still active and would say yes by itself, so a fresh object is asked.
  std::ofstream(record) << "00000000-0000-0000-0000-000000000000\nnet:[1]\n";
  EXPECT_FALSE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());
}

// However short an arm's wait: a held run goes on only once it is over.
// Disarms are waited for to their end.
constexpr FirewallRunWaits kShortArmWait{.arm = std::chrono::milliseconds(100), .disarm = std::chrono::seconds(60)};

TEST(KillSwitchRecordTest, AnArmStillRunningAfterItsWaitFailsYetStaysRecordedUntilARemovalAfterItsEnd) {
  testing::ScratchFolder folder;
  ScriptedElevation elevation;
  KillSwitch killSwitch(TunSettings{}, elevation, folder.path(), kShortArmWait);
  elevation.answer = Answer::HeldThenZero;
  // The wait of 100 ms runs out while the run is held, so Arm fails but keeps the process as
  // pending and leaves the record in place.
  EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
  EXPECT_FALSE(killSwitch.active());
  EXPECT_TRUE(killSwitch.RulesMayBeInForce());
  EXPECT_TRUE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());

  // Removed while the arm still runs, the rules may come back after.
  elevation.answer = Answer::ExitZero;
  // The removal itself exits with 0, yet the pending arm is still running after another 100 ms, so
  // Disarm must keep both the pending arm and the record.
  killSwitch.Disarm();
  EXPECT_TRUE(killSwitch.RulesMayBeInForce());
  EXPECT_TRUE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());

  ASSERT_TRUE(elevation.Release());
  // Now the arm's run can end first, so this removal is known to come after it and the record may
  // go.
  killSwitch.Disarm();
  EXPECT_FALSE(killSwitch.RulesMayBeInForce());
  EXPECT_FALSE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());
}

TEST(KillSwitchRecordTest, AnArmStillRunningAfterItsWaitIsTakenAsMaybeInForceWithoutARecordFolder) {
  ScriptedElevation elevation;
  KillSwitch killSwitch(TunSettings{}, elevation, std::nullopt, kShortArmWait);
  elevation.answer = Answer::HeldThenZero;
  EXPECT_FALSE(killSwitch.Arm(kInstalledCorePath, kServer, kServerPort));
  // Nothing is on disk and `active` is false: the pending run alone gives this answer.
  EXPECT_TRUE(killSwitch.RulesMayBeInForce());
  ASSERT_TRUE(elevation.Release());
  elevation.answer = Answer::ExitZero;
  killSwitch.Disarm();
  EXPECT_FALSE(killSwitch.RulesMayBeInForce());
}

struct FailedArmCase {
  const char* name;
  Answer answer;
  friend void PrintTo(const FailedArmCase& value, std::ostream* out) { *out << value.name; }
};

// The counterpart of the failed arm that records nothing: here a record exists beforehand, and a
// failed arm must not wipe it, because the older rules may still be in force.
class FailedArmRecordTest : public ::testing::TestWithParam<FailedArmCase> {};

TEST_P(FailedArmRecordTest, KeepsTheRecordOfRulesAlreadyInForce) {
  testing::ScratchFolder folder;
  ScriptedElevation elevation;
  ASSERT_NO_FATAL_FAILURE(LeaveRecordedRules(elevation, folder.path()));
  KillSwitch later(TunSettings{}, elevation, folder.path());
  elevation.answer = GetParam().answer;
  EXPECT_FALSE(later.Arm(kInstalledCorePath, kServer, kServerPort));
  // Arm found the record already there, so its failure path leaves it alone. Clearing it would
  // hide the earlier rules from every later kill switch on this folder.
  EXPECT_TRUE(KillSwitch(TunSettings{}, elevation, folder.path()).RulesMayBeInForce());
}

// These are the answers after which Arm takes it that its run changed nothing; a run that is still
// going takes another path and keeps the record anyway.
INSTANTIATE_TEST_SUITE_P(Answers, FailedArmRecordTest,
                         ::testing::Values(FailedArmCase{"ExitOne", Answer::ExitOne},
                                           FailedArmCase{"Declined", Answer::Declined},
                                           FailedArmCase{"Failed", Answer::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::host
