#pragma once
// The program's window and its OpenGL 3.3 core context (SDL2). Polls SDL
// events once per frame and offers each to the registered handlers (input,
// ...), then acts on the window's own: close, focus, resize, F12 (screenshot),
// Alt+Enter (full screen).
#include <functional>
#include <string>
#include <vector>

#include "platform/WindowHost.h"
#include "platform/backend/sdl/SdlEventHandler.h"

struct SDL_Window;

namespace wb::sdl {

using WindowConfig = wb::WindowConfig;

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False when there is no display or no suitable GL context; failure() says why.
  bool Open(const WindowConfig& config);
  const std::string& failure() const { return failure_; }

  // Registration point for event consumers (the SDL input translator).
  void AddEventHandler(EventHandler handler) { handlers_.push_back(std::move(handler)); }
  // Called with true/false when the window gains or loses keyboard focus.
  std::function<void(bool)> onFocusChanged;

  void PollEvents();
  void Swap();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

  bool closeRequested() const { return closeRequested_; }
  // True once per F12 press.
  bool TakeScreenshotRequest();
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

 private:
  void HandleOwn(const SDL_Event& e);
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::vector<EventHandler> handlers_;
  std::string failure_;
  bool closeRequested_ = false;
  bool screenshotRequested_ = false;
  bool fullscreen_ = false;
  bool focused_ = false;
  bool videoInit_ = false;
  int width_ = 0, height_ = 0, drawableW_ = 0, drawableH_ = 0;
};

}  // namespace wb::sdl
