/*
 * Runs one endless coroutine that steps the object towards a random goal once per frame, counts
 * the leg, rests and draws the next goal.
 */
#include "fx/DemoMover.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace wb {

void DemoMover::Start() { StartCoroutine(Wander()); }

Routine DemoMover::Wander() {
  for (;;) {
    Vector3 goal(Random::Range(-config.halfSize, config.halfSize), 0.0f,
                 Random::Range(-config.halfSize, config.halfSize));
    while (Vec3::Distance(transform()->position(), goal) > 0.01f) {
      Vector3 next = Vec3::MoveTowards(transform()->position(), goal, config.speed * Time::deltaTime());
      // A zero step, as when deltaTime is 0, gives no direction to look along, so the old rotation
      // stays.
      if (Vec3::SqrMagnitude(next - transform()->position()) > 0)
        transform()->SetRotation(Quat::LookRotation(next - transform()->position()));
      transform()->SetPosition(next);
      co_await NextFrame();
    }
    ++legs;
    co_await WaitForSeconds(config.rest);
  }
}

}  // namespace wb
