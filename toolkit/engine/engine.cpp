#include "toolkit/engine/engine.h"

#include <QApplication>
#include <QEvent>
#include <QLibrary>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace toolkit {

class Engine::Registrar final : public PluginRegistrar {
 public:
  explicit Registrar(Engine& engine) : engine_(engine) {}
  BinaryMessenger& Messenger() override { return engine_.hub_.HostSide(); }
  TaskRunner& PlatformTaskRunner() override { return engine_.platformThread_; }
  void AddPlugin(std::unique_ptr<Plugin> plugin) override {
    engine_.plugins_.push_back(std::move(plugin));
  }

 private:
  Engine& engine_;
};

Engine::Engine() : guiRunner_(QCoreApplication::instance()), hub_(platformThread_, guiRunner_) {}

Engine::~Engine() {
  ShutDown();
  // The app's objects use the messenger: they go before it, the root view
  // first, then what the module keeps.
  pendingRoot_.reset();
  if (const AppExitFunction exit = std::exchange(appExit_, nullptr)) exit();
}

PluginRegistrar& Engine::GetRegistrarForPlugin(const std::string& pluginName) {
  auto& registrar = registrars_[pluginName];
  if (!registrar) registrar = std::make_unique<Registrar>(*this);
  return *registrar;
}

bool Engine::Run(const QString& modulePath, const std::vector<std::string>& arguments,
                 QString* error) {
  // The module stays loaded for the life of the process: its objects do too.
  QLibrary module(modulePath);
  auto entry = reinterpret_cast<AppEntryFunction>(module.resolve(kAppEntrySymbol));
  if (entry == nullptr) {
    if (error != nullptr) *error = module.errorString();
    return false;
  }
  appExit_ = reinterpret_cast<AppExitFunction>(module.resolve(kAppExitSymbol));
  arguments_ = arguments;
  argv_.clear();
  for (auto& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  entry(this, static_cast<int>(arguments_.size()), argv_.data());
  return true;
}

void Engine::SetNextFrameCallback(std::function<void()> callback) {
  nextFrameCallback_ = std::move(callback);
  if (hasRootView_) ScheduleFrameCallback();
}

void Engine::ReloadSystemFonts() {
  // Widgets re-read their fonts on this event, as after a system font change.
  QEvent fontChange(QEvent::ApplicationFontChange);
  for (QWidget* widget : QApplication::allWidgets()) QCoreApplication::sendEvent(widget, &fontChange);
}

void Engine::SetRootViewReceiver(std::function<void(std::unique_ptr<QWidget>)> receiver) {
  rootViewReceiver_ = std::move(receiver);
  if (rootViewReceiver_ && pendingRoot_) rootViewReceiver_(std::move(pendingRoot_));
}

void Engine::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  hub_.Stop();
  platformThread_.Stop();
  while (!plugins_.empty()) plugins_.pop_back();
}

BinaryMessenger& Engine::messenger() { return hub_.AppSide(); }

void Engine::runApp(std::unique_ptr<QWidget> root) {
  hasRootView_ = true;
  if (rootViewReceiver_) {
    rootViewReceiver_(std::move(root));
  } else {
    pendingRoot_ = std::move(root);
  }
  if (nextFrameCallback_) ScheduleFrameCallback();
}

void Engine::ScheduleFrameCallback() {
  // The frame is laid out and painted by the time queued events run.
  QTimer::singleShot(0, &frameContext_, [this] {
    if (auto callback = std::exchange(nextFrameCallback_, nullptr)) callback();
  });
}

}  // namespace toolkit
