/*
 * Runs engines against a test module library and checks the order of events from start to end: the
 * root view reaches its receiver before the frame callback runs, shutdown stops the platform
 * thread before the plug-ins go, and the module's exit follows the root view. The module stays
 * loaded between tests, so its list of exits keeps growing and is read from a starting count.
 */
#include "toolkit/engine/engine.h"
#include "toolkit/engine/view_controller.h"
#include "toolkit/testing/process_events.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibrary>
#include <string>
#include <thread>
#include <vector>

namespace toolkit {
namespace {

void spinUntil(const std::function<bool()>& done) {
  processEventsUntil(done, std::chrono::minutes(1));
}

TEST(EngineTest, RunsTheModuleEntryWithTheArgumentsUnchangedAndReceivesItsRootView) {
  Engine engine;
  // Declared after the engine so that it is destroyed first: the engine's destructor runs the
  // module's exit, which has to come after the root view.
  std::unique_ptr<QWidget> root;
  engine.SetRootViewReceiver([&](std::unique_ptr<QWidget> view) { root = std::move(view); });

  QString error;
  ASSERT_TRUE(engine.Run(ENGINE_TEST_MODULE, {"quorlin", "--autoconnect", "two words", ""}, &error))
      << error.toStdString();

  ASSERT_NE(root, nullptr);
  // The module joins its arguments with '|', so the bar at the end stands for the empty fourth
  // argument.
  EXPECT_EQ(root->objectName(), "quorlin|--autoconnect|two words|");
}

TEST(EngineTest, NextFrameCallbackRunsOnceAfterTheRootViewArrives) {
  Engine engine;
  int frames = 0;
  bool rootFirst = false;
  bool hasRoot = false;
  engine.SetRootViewReceiver([&](std::unique_ptr<QWidget>) { hasRoot = true; });
  engine.SetNextFrameCallback([&] {
    rootFirst = hasRoot;
    ++frames;
  });
  // Without a root view the callback is only stored, so pumping events must not run it.
  QCoreApplication::processEvents();
  EXPECT_EQ(frames, 0);

  ASSERT_TRUE(engine.Run(ENGINE_TEST_MODULE, {"quorlin"}, nullptr));
  spinUntil([&] { return frames > 0; });
  // One more round of events would expose a callback that had been queued twice.
  QCoreApplication::processEvents();

  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(rootFirst);
}

TEST(EngineTest, ModuleThatCannotBeLoadedIsAnError) {
  Engine engine;
  QString error;
  EXPECT_FALSE(engine.Run("/nonexistent/data/libapp.so", {"quorlin"}, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(EngineTest, TheModuleExitRunsOnceAsTheEngineGoesAfterTheRootView) {
  using Exits = const std::vector<std::string>* (*)();
  // The temporary QLibrary does not unload the module when it goes, so the function stays callable
  // and returns the same list that later exits are added to.
  const auto exits = reinterpret_cast<Exits>(QLibrary(ENGINE_TEST_MODULE).resolve("engine_test_module_exits"));
  ASSERT_NE(exits, nullptr);
  // Engines in earlier tests may have added exits already, so the checks count from here.
  const std::size_t before = exits()->size();
  {
    // The window's way: the view holds the root view.
    ViewController controller;
    ASSERT_TRUE(controller.engine().Run(ENGINE_TEST_MODULE, {"quorlin"}, nullptr));
    EXPECT_EQ(exits()->size(), before);
  }
  {
    // A root view nobody received yet stays with the engine.
    Engine engine;
    ASSERT_TRUE(engine.Run(ENGINE_TEST_MODULE, {"quorlin"}, nullptr));
    engine.ShutDown();
    // The one new exit is from the first block: ShutDown alone does not run it, the engine's
    // destructor does.
    EXPECT_EQ(exits()->size(), before + 1);
  }
  EXPECT_EQ(std::vector<std::string>(exits()->begin() + before, exits()->end()),
            (std::vector<std::string>{"exit after the root view", "exit after the root view"}));
}

TEST(EngineTest, RegistrarIsKeptPerPluginName) {
  Engine engine;
  EXPECT_EQ(&engine.GetRegistrarForPlugin("VpnPlugin"), &engine.GetRegistrarForPlugin("VpnPlugin"));
  EXPECT_NE(&engine.GetRegistrarForPlugin("VpnPlugin"), &engine.GetRegistrarForPlugin("Other"));
}

// Notes, when destroyed, whether the platform thread had already stopped.
class ProbePlugin final : public Plugin {
 public:
  ProbePlugin(TaskRunner& platform, std::vector<std::string>& log, std::string name)
      : platform_(platform), log_(log), name_(std::move(name)) {}
  ~ProbePlugin() override {
    // PostTask returns false once the runner has stopped, so posting an empty task tells which
    // state the thread is in.
    log_.push_back(name_ + (platform_.PostTask([] {}) ? " destroyed while running" : " destroyed after stop"));
  }

 private:
  TaskRunner& platform_;
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(EngineTest, ShutDownFinishesTheCurrentTaskThenDestroysPluginsLastFirst) {
  // Outlives the engine's block, because the plug-ins' destructors write to it.
  std::vector<std::string> log;
  std::atomic<bool> started{false};
  std::atomic<bool> queuedRan{false};
  {
    Engine engine;
    auto& registrar = engine.GetRegistrarForPlugin("probe");
    registrar.AddPlugin(std::make_unique<ProbePlugin>(registrar.PlatformTaskRunner(), log, "first"));
    registrar.AddPlugin(std::make_unique<ProbePlugin>(registrar.PlatformTaskRunner(), log, "second"));
    // Runs until the shut-down has begun: a stopped runner takes no more.
    registrar.PlatformTaskRunner().PostTask([&] {
      // Lets the main thread go on to ShutDown only once this task is the current one.
      started = true;
      while (registrar.PlatformTaskRunner().PostTask([] {})) std::this_thread::yield();
      // ShutDown waits for this task before it destroys the plug-ins, so the two threads write to
      // the log in turn.
      log.push_back("current task finished");
    });
    // Still waiting behind the running task when the stop comes, so it has to be dropped.
    registrar.PlatformTaskRunner().PostTask([&] { queuedRan = true; });
    while (!started) std::this_thread::yield();
    engine.ShutDown();
    log.push_back("shut down");
  }

  EXPECT_FALSE(queuedRan);
  EXPECT_EQ(log, (std::vector<std::string>{"current task finished", "second destroyed after stop",
                                           "first destroyed after stop", "shut down"}));
}

TEST(EngineTest, MessagesAreRefusedAfterShutDown) {
  Engine engine;
  auto& registrar = engine.GetRegistrarForPlugin("probe");
  std::atomic<int> handled{0};
  registrar.Messenger().SetMessageHandler("test/channel", [&](std::vector<uint8_t>, BinaryReply) { ++handled; });
  engine.ShutDown();
  // Sent from the app side to a handler on the host side, the path that the stopped hub has to
  // close.
  engine.messenger().Send("test/channel", {1});
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace toolkit
