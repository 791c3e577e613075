/*
 * Opens a window and its renderer, then runs the frame loop until the engine quits, the window
 * closes or the frame limit is reached. Each frame takes in window events and sizes, steps the
 * engine by the measured time, serves a screenshot request, presents, applies changed settings and
 * waits for the frame cap. If the window or renderer cannot be made, it returns before the render
 * world is given a backend, and the caller can run headless instead.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <ctime>
#include <string>

#include "app/StartupReport.h"
#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/WindowHost.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kMaxFrameTime = 0.1f;  // a stall (loading, dragging the window) is not a time jump

std::filesystem::path ScreenshotPath(const Engine& engine) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The frame count keeps two shots within the same second from sharing a name.
  return engine.config().dataDir / "screenshots" /
         ("wallbow-" + std::string(stamp) + "-" + std::to_string(engine.frameCount()) + ".png");
}

void SaveShot(RenderWorld& world, const std::filesystem::path& file) {
  if (world.SaveScreenshot(file))
    Log::Info("screenshot saved to {}", file.string());
  else
    Log::Warn("screenshot {} could not be saved", file.string());
}

}  // namespace

bool RunWindowed(Engine& engine, const CommandLine& cl, StartupReport& startup) {
  WindowConfig wc;
  wc.width = cl.width;
  wc.height = cl.height;
  wc.fullscreen = cl.fullscreen;
  wc.vsync = !cl.noVsync;
  std::string failure;
  std::unique_ptr<WindowHost> host = OpenDesktopHost(wc, InputSystem::Get(), failure);
  if (!host) {
    Log::Warn("{}; running headless", failure);
    return false;
  }
  startup.Mark("window");
  auto backend = host->CreateRenderer(cl.msaa);
  if (!backend) {
    Log::Warn("the GPU renderer could not start; running headless");
    return false;
  }
  RenderWorld& world = RenderWorld::Get();
  world.SetBackend(std::move(backend));
  startup.Mark("renderer");
  host->onFocusChanged = [&engine](bool focused) { engine.NotifyFocus(focused); };

  // The command line's cap and --no-vsync win over the player's settings; a
  // change of the settings is applied in the frame after it.
  FramePacer pacer;
  pacer.SetCap(cl.maxFps);
  // -1 means nothing applied yet: as vsync is only ever 0 or 1, the first pass with a profile
  // counts as a change.
  int shownFps = -1, shownVsync = -1, shownFullscreen = -1;
  auto applySettings = [&]() {
    const Game_Manager* profile = Game_Manager::instance;
    if (!profile) return;
    if (cl.maxFps <= 0 && profile->maxFps != shownFps) {
      shownFps = profile->maxFps;
      pacer.SetCap(shownFps);
    }
    if (!cl.noVsync && int(profile->vsync) != shownVsync) host->SetVsync(profile->vsync);
    shownVsync = profile->vsync;
    // The command line's --fullscreen holds until the setting changes.
    if (shownFullscreen < 0) shownFullscreen = cl.fullscreen ? int(profile->fullScreen) : 0;
    // With --fullscreen and the setting off, the remembered value starts at 0 and matches, so the
    // window stays full screen. Without the flag and with the setting on, 0 differs from 1 and the
    // window switches.
    if (int(profile->fullScreen) != shownFullscreen) {
      shownFullscreen = profile->fullScreen;
      host->SetFullscreen(profile->fullScreen);
    }
  };
  auto last = Clock::now();
  auto started = last;
  int frames = 0;
  // A negative limit means no limit, while 0 skips the loop altogether.
  while (!engine.quitRequested() && !host->closeRequested() && (cl.frames < 0 || frames < cl.frames)) {
    host->PollEvents();
    world.SetScreenSize(host->width(), host->height());
    ui::UiSystem::Get().SetSafeArea(cl.safeArea ? *cl.safeArea : host->safeArea());
    world.SetFramebufferSize(host->drawableWidth(), host->drawableHeight());
    auto now = Clock::now();
    // A two-second stall advances the game by only 0.1 s.
    float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameTime);
    last = now;
    // Frames before drawFrom are stepped but neither presented nor paced, and the startup report
    // stays open until the first one that is drawn.
    world.SetDrawing(frames >= cl.drawFrom);
    // The first frame has almost no measured time behind it, so it takes the fixed step, as every
    // frame does under --fixed-step.
    engine.Step(frames == 0 || cl.fixedStep ? engine.config().fixedFrameTime : dt);
    if (frames == 0) startup.Mark("first step");
    // The window's own F12 and a scripted one (it reaches only the input system) are one request.
    bool shot = host->TakeScreenshotRequest();
    if (shot || InputSystem::Get().GetKeyDown(KeyCode::F12)) {
      if (engine.config().dataDir.empty())
        Log::Warn("no data folder; F12 screenshot not saved");
      else
        SaveShot(world, ScreenshotPath(engine));
    }
    if (world.drawing()) {
      host->Present();
      startup.FrameShown(true);
    }
    applySettings();
    ++frames;
    if (world.drawing()) pacer.Wait();
  }
  // Closing the window ends only this loop; the engine has to be told separately.
  if (host->closeRequested()) engine.Quit();
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (frames > 0 && seconds > 0) Log::Info("{} frames in {:.2f} s ({:.1f} frames per second)", frames, seconds, frames / seconds);
  if (pacer.cap() > 0 && pacer.pacedFrames() > 1)
    Log::Info("frame cap {}: {} frames paced at {:.2f} frames per second", pacer.cap(), pacer.pacedFrames(), pacer.pacedFps());
  // Must run while the backend is still set, as it is released just below.
  if (!cl.screenshot.empty()) SaveShot(world, cl.screenshot);
  // GPU objects go while their context still exists.
  world.SetBackend(nullptr);
  return true;
}

}  // namespace wb
