/*
 * Scales each flame by sines of one shared clock, shifted by its place in the list.
 */
#include "fx/TorchFlicker.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace wb {

void TorchFlicker::Update() {
  clock_ += Time::deltaTime();
  float phase = 0;
  for (const Ref<GameObject>& f : flames) {
    // Advances before the null check, so a vanished flame leaves the others' rhythm unchanged.
    phase += 1.7f;
    if (!f) continue;
    const float t = clock_ * 9.0f + phase;
    const float lick = 1.0f + 0.16f * std::sin(t) + 0.08f * std::sin(t * 2.3f + 1.1f);
    const float sway = 0.92f + 0.08f * std::sin(t * 0.7f + 2.0f);
    f->transform()->SetLocalScale({size * sway, size * lick, size * sway});
  }
}

}  // namespace wb
