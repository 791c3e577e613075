// wallbow: the program. Reads the command line, sets up the engine with the
// game's scenes, runs frames (headless or in a window), writes the report.
// One copy per data folder: a second one on the same folder exits with
// status 3 and a message. SIGTERM, SIGHUP and SIGINT save and quit cleanly.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/SignalQuit.h"
#include "app/SoundExport.h"
#include "app/StartupReport.h"
#include "app/WindowRun.h"
#include "platform/DesktopWarmUp.h"
#include "platform/RunReport.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WorkerPool.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "app/Autoplay.h"
#include "scenes/GameScenes.h"
#include "scenes/ShopObjects.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Services.h"
#include "services/ServiceObjects.h"

namespace {

using namespace wb;

EngineConfig MakeEngineConfig(const CommandLine& cl) {
  EngineConfig config;
  config.headless = cl.headless;
  config.seed = cl.seed;
  config.threads = cl.threads > 0 ? cl.threads : WorkerPool::DefaultThreads();
  config.dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
  config.systemLanguage = cl.lang.empty() ? SystemLanguageFromEnvironment() : cl.lang;
  return config;
}

void RunHeadless(Engine& engine, const CommandLine& cl, StartupReport& startup) {
  // Laid out as a window of that size would be, so a headless run plays as the window's does.
  RenderWorld& world = RenderWorld::Get();
  world.SetScreenSize(cl.width, cl.height);
  world.SetFramebufferSize(cl.width, cl.height);
  // Without --frames a headless run would never end; ten seconds of game is the demo.
  int total = cl.frames >= 0 ? cl.frames : 600;
  if (total == 0 || engine.quitRequested()) return;
  engine.Step(engine.config().fixedFrameTime);
  startup.FrameShown(false);
  engine.StepFrames(total - 1);
}

}  // namespace

int main(int argc, char** argv) {
  StartupReport startup;
  CommandLine cl = CommandLine::Parse(argc, argv);
  if (!cl.errors.empty()) return cl.Refuse();
  if (cl.showHelp) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (!cl.exportSounds.empty()) return ExportSounds(cl.exportSounds);

  // The GPU driver loads on a worker while the engine and the first scene are built.
  std::unique_ptr<DesktopWarmUp> warmUp = cl.headless ? nullptr : StartDesktopWarmUp();
  EngineConfig config = MakeEngineConfig(cl);
  // Before the log file: a second copy must not touch the first one's files.
  std::string lockError;
  auto folderLock = DataFolderLock::Acquire(config.dataDir, &lockError);
  if (!folderLock && !lockError.empty()) {
    std::fprintf(stderr, "wallbow: %s; close it first, or give this one another --data-dir\n", lockError.c_str());
    return 3;
  }
  Log::Configure(config.dataDir, cl.logLevel);
  startup.Mark("command line, log");
  Engine engine(config);
  startup.Mark("engine");
  CrashReporter::Install(config.dataDir, WALLBOW_VERSION);
  Services::Get().Install({.url = cl.services, .dataDir = config.dataDir, .cacheDir = {}, .headless = cl.headless});
  EnsureServiceObjects();
  InstallHouseVideo({.fill = cl.adsFill, .latency = cl.adsLatency, .seed = cl.seed});
  EnsureAdManager();
  startup.Mark("services");
  RegisterGameScenes(engine.scenes());
  startup.Mark("scene table");
  cl.CheckScene(engine.scenes().names());
  if (!cl.errors.empty()) return cl.Refuse();
  SignalQuit::Install();

  std::string first = cl.scene.empty() ? FirstSceneName() : cl.scene;
  if (!engine.scenes().LoadSceneImmediately(first) && !engine.scenes().LoadSceneImmediately(FirstSceneName()))
    return 1;
  startup.Mark("first scene");

  if (cl.autoplay) {
    Autoplay* bot = Autoplay::Install();
    bot->config.spareTheDoor = cl.autoplaySpareDoor;
    bot->config.usePowerUps = cl.autoplayPowerUps;
  }
  if (!cl.inputScript.empty()) {
    cl.script.LogErrors(cl.inputScript.string());
    InputSystem::Get().PlayScript(std::move(cl.script));
  }

  if (cl.safeArea) ui::UiSystem::Get().SetSafeArea(*cl.safeArea);
  if (cl.headless || !RunWindowed(engine, cl, startup)) RunHeadless(engine, cl, startup);
  if (!cl.startupReport.empty() && startup.done()) WriteRunReport(cl.startupReport, startup.ToJson());

  Json report = BuildRunReport(engine);
  engine.Shutdown();
  if (!cl.report.empty() && !WriteRunReport(cl.report, report)) return 1;
  return 0;
}
