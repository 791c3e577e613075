/*
 * Eases a transform's scale towards a larger and a smaller size in turn, measured from the scale
 * it had at Start. With 20 percent, a scale of 1 heads for 1.2, then 0.8.
 */
#include "menus/PingPongScale.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace wb {

void PulseCycle::Step(Transform& t, const Vector3& initScale) {
  timeIndex += Time::deltaTime();
  if (timeIndex > loopTime) {
    grow = !grow;
    timeIndex = 0;
  }
  const bool paused = Time::timeScale() == 0;
  if (grow) {
    Vector3 big = initScale * (1 + percent / 100);
    // At time scale 0 the growing half sets the large size outright, while the shrinking half
    // leaves the scale untouched.
    t.SetLocalScale(paused ? big : Vec3::Lerp(t.localScale(), big, Time::deltaTime() * speed));
  } else if (!paused) {
    t.SetLocalScale(Vec3::Lerp(t.localScale(), initScale * (1 - percent / 100), Time::deltaTime() * speed));
  }
}

void PingPongScale::Start() { initScale = transform()->localScale(); }

void PingPongScale::Update() { pulse.Step(*transform(), initScale); }

}  // namespace wb
