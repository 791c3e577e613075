#pragma once
// The window backend polls SDL events once per frame and offers each one to
// the handlers registered with it (input, focus). A handler returns true when
// it consumed the event.
#include <functional>

union SDL_Event;

namespace wb::sdl {

using EventHandler = std::function<bool(const SDL_Event&)>;

}  // namespace wb::sdl
