// The desktop host: the SDL window and its GL context, the GL renderer, and
// SDL's device input, put together behind WindowHost.
#include "platform/WindowHost.h"

#include <SDL2/SDL.h>

#include "platform/backend/gl/GlRenderBackend.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace wb {

namespace {

class SdlWindowHost final : public WindowHost {
 public:
  bool Open(const WindowConfig& config, InputSystem& input, std::string& failure) {
    if (!window_.Open(config)) {
      failure = window_.failure();
      return false;
    }
    input_ = std::make_unique<sdl::SdlInput>(input);
    window_.AddEventHandler(input_->Handler());
    window_.onFocusChanged = [this](bool focused) {
      if (onFocusChanged) onFocusChanged(focused);
    };
    return true;
  }

  std::unique_ptr<RenderBackend> CreateRenderer(int samples) override { return gl::GlRenderBackend::Create(samples); }
  void PollEvents() override {
    window_.PollEvents();
    input_->Update();
  }
  void Present() override { window_.Swap(); }
  bool closeRequested() const override { return window_.closeRequested(); }
  bool TakeScreenshotRequest() override { return window_.TakeScreenshotRequest(); }
  int width() const override { return window_.width(); }
  int height() const override { return window_.height(); }
  int drawableWidth() const override { return window_.drawableWidth(); }
  int drawableHeight() const override { return window_.drawableHeight(); }
  void SetFullscreen(bool on) override { window_.SetFullscreen(on); }
  bool fullscreen() const override { return window_.fullscreen(); }
  void SetVsync(bool on) override {
    // Adaptive sync where the driver has it, else plain.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
  }
  // SDL 2 has no safe-area query (it came with SDL 3), and a desktop window has
  // no notch: nothing is kept back. A phone host reports its cut-outs here.
  ui::EdgeInsets safeArea() const override { return {}; }

 private:
  sdl::SdlWindow window_;  // declared first: the input lets go of its controllers before SDL quits
  std::unique_ptr<sdl::SdlInput> input_;  // made once the window is open
};

}  // namespace

std::unique_ptr<WindowHost> OpenDesktopHost(const WindowConfig& config, InputSystem& input, std::string& failure) {
  auto host = std::make_unique<SdlWindowHost>();
  if (!host->Open(config, input, failure)) return nullptr;
  return host;
}

}  // namespace wb
