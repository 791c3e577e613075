/*
 * Creates an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into state
 * that callers read afterwards. Open comes first, since polling, swapping and size queries depend
 * on what it sets up. PollEvents passes each event through the handlers and then to HandleOwn,
 * which latches the close and screenshot flags, tracks focus and refreshes the cached sizes.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

namespace wb::sdl {

// Releases in the reverse order of Open, testing each member, so an Open that stopped halfway is
// cleaned up too: if context creation failed, the window and video subsystem still go.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure_ = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both calls.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    failure_ = std::string("no window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    failure_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // Adaptive vsync first (tears rather than stutters when late), then plain.
  if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  fullscreen_ = config.fullscreen;
  // Seeds the focus state from the real window, so a first focus event that changes nothing
  // doesn't reach the callback.
  focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  RefreshSize();
  return true;
}

// Window size is in screen coordinates, drawable size in pixels; at a 2x scale a 1280x720 window
// can have a 2560x1440 drawable.
void SdlWindow::RefreshSize() {
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
}

void SdlWindow::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Registration order is priority: the first handler to return true hides the event from later
    // ones.
    for (auto& h : handlers_)
      if (h(e)) break;
    // The window always learns of quit, focus, size and its own keys, whoever consumed the event.
    HandleOwn(e);
  }
}

void SdlWindow::HandleOwn(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          bool now = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (now != focused_ && onFocusChanged) onFocusChanged(now);
          focused_ = now;
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshSize();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) screenshotRequested_ = true;
      // The repeat test keeps a held Alt+Enter from flipping the mode back and forth.
      if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) SetFullscreen(!fullscreen_);
      break;
    default:
      break;
  }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::SetFullscreen(bool on) {
  // On failure the cached mode and sizes stay as they were.
  if (!window_ || SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  RefreshSize();
}

bool SdlWindow::TakeScreenshotRequest() {
  bool r = screenshotRequested_;
  screenshotRequested_ = false;
  return r;
}

}  // namespace wb::sdl
