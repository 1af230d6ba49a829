#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/engine/app_host.h"
#include "toolkit/engine/plugin_registrar.h"

namespace toolkit {

// Runs the application module: owns the messenger, the platform thread and
// the host plug-ins, loads the module and calls its entry.
class Engine final : public AppHost {
 public:
  Engine();
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One registrar per plug-in name, kept for the engine's life.
  PluginRegistrar& GetRegistrarForPlugin(const std::string& pluginName);

  // Loads the module from `modulePath` and runs its entry. False, with the
  // reason in `error`, when the module or its entry cannot be loaded.
  bool Run(const QString& modulePath, const std::vector<std::string>& arguments, QString* error);

  // Called once, on the GUI thread, after the next frame of the root view.
  void SetNextFrameCallback(std::function<void()> callback);
  void ReloadSystemFonts();

  // Where the app's root view goes; until a receiver is set it is kept.
  void SetRootViewReceiver(std::function<void(std::unique_ptr<QWidget>)> receiver);

  // Stops taking messages, lets the platform thread finish its current task
  // and stops it, then destroys the plug-ins, last registered first. The
  // module's exit runs when the engine goes, after the root view.
  void ShutDown();

  // AppHost
  BinaryMessenger& messenger() override;
  void runApp(std::unique_ptr<QWidget> root) override;

 private:
  class Registrar;

  void ScheduleFrameCallback();

  PlatformThread platformThread_;
  QtTaskRunner guiRunner_;
  MessengerHub hub_;
  std::map<std::string, std::unique_ptr<Registrar>> registrars_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  // Owns the queued frame callback, so it dies with the engine.
  QObject frameContext_;
  std::function<void()> nextFrameCallback_;
  std::function<void(std::unique_ptr<QWidget>)> rootViewReceiver_;
  std::unique_ptr<QWidget> pendingRoot_;
  AppExitFunction appExit_ = nullptr;
  bool hasRootView_ = false;
  bool shutDown_ = false;
  // Arguments handed to the entry, kept alive for the process as argv is.
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
};

}  // namespace toolkit
