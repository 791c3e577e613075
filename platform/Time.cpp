/*
 * Forwards every call to the engine that Engine::Current() returns at that moment, so the clock
 * keeps no state here and its values follow whichever engine is current.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace wb {

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::time() { return Engine::Current().time(); }
float Time::unscaledTime() { return Engine::Current().unscaledTime(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().SetFixedDeltaTime(seconds); }
int Time::frameCount() { return Engine::Current().frameCount(); }
// Reads the same engine clock as unscaledTime, not a separate one.
float Time::realtimeSinceStartup() { return Engine::Current().unscaledTime(); }

}  // namespace wb
