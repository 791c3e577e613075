/*
 * Adds up frame time and spawns a copy of the template whenever the interval has passed.
 */
#include "tutorial/BallonsTutorial.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

void BallonsTutorial::Update() {
  timer += Time::deltaTime();
  if (timer < every) return;
  // Starting from zero drops any excess, so a long frame yields one balloon, not several.
  timer = 0;
  if (!ballon) {
    Log::Once("BallonsTutorial.template", "balloon spawner without a balloon template: nothing rises");
    return;
  }
  Transform* t = transform();
  const Vector3 at = t->position() + t->right() * Random::Range(-spread, spread);
  Instantiate(ballon, at, t->rotation());
}

}  // namespace wb
