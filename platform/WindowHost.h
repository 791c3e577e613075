#pragma once
// What a windowed run gets from the device: a window with its GPU context,
// the renderer that draws into it, and device input (keys, mouse, touch,
// controllers) delivered to the input system. app/ reaches the device only
// through this; the desktop host is SDL2 + OpenGL (platform/backend/sdl).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/SafeArea.h"

namespace wb {

class InputSystem;
class RenderBackend;

struct WindowConfig {
  std::string title = "Wallbow";
  int width = 1280, height = 720;  // screen points
  bool fullscreen = false;         // desktop-sized, borderless
  bool vsync = true;
  bool highDpi = true;             // drawing surface at the display's full density
  bool resizable = true;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The GPU renderer for this window's context; null (and a log line) when it
  // cannot start. It must be dropped before the host.
  virtual std::unique_ptr<RenderBackend> CreateRenderer(int samples) = 0;

  // Once per frame: the device's events go to the input system, the window
  // acts on its own (close, focus, size, F12, Alt+Enter), the cursor follows
  // Input's lock.
  virtual void PollEvents() = 0;
  // Shows the frame just drawn.
  virtual void Present() = 0;

  virtual bool closeRequested() const = 0;
  // True once per F12 press on the device.
  virtual bool TakeScreenshotRequest() = 0;
  virtual int width() const = 0;  // screen points
  virtual int height() const = 0;
  virtual int drawableWidth() const = 0;  // pixels
  virtual int drawableHeight() const = 0;

  // The player's display settings, applied at once. A host without them ignores them.
  virtual void SetFullscreen(bool /*on*/) {}
  virtual bool fullscreen() const { return false; }
  virtual void SetVsync(bool /*on*/) {}
  // The device's own edges (notch, rounded corners) in window points; none by default.
  virtual ui::EdgeInsets safeArea() const { return {}; }

  // Called with true/false when the window gains or loses keyboard focus.
  std::function<void(bool)> onFocusChanged;
};

// The desktop host (SDL2 window, OpenGL 3.3 core, SDL input). Null, with
// `failure` saying why, when there is no display or no suitable GL context.
std::unique_ptr<WindowHost> OpenDesktopHost(const WindowConfig& config, InputSystem& input, std::string& failure);

}  // namespace wb
