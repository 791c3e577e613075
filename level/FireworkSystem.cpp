/*
 * Times the bursts in Update; Summon fires one at once and schedules another through Invoke.
 * Template and clip are picked separately, so either list may be empty.
 */
#include "level/FireworkSystem.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "profile/Game_Manager.h"

namespace wb {

void FireworkSystem::Start() {
  if (!source) source = GetComponent<AudioSource>();
}

void FireworkSystem::Update() {
  t += Time::deltaTime();
  if (t <= time) return;
  Summon();
  // Resetting to 0 drops the overshoot, so bursts come slightly more than `time` apart and a long
  // frame never triggers several.
  t = 0;
}

void FireworkSystem::SecondSummon() {
  if (!fireworks.empty()) {
    const Template& f = fireworks[Random::Range(0, static_cast<int>(fireworks.size()))];
    Vector3 at = transform()->position() +
                 Vector3(Random::Range(-xOffset, xOffset), Random::Range(-yOffset, yOffset), 0);
    Instantiate(f, at, Quat::identity);
  }
  Game_Manager* profile = Game_Manager::instance;
  if (profile && profile->sound && source && !clips.empty()) {
    source->pitch = 1;
    source->PlayOneShot(clips[Random::Range(0, static_cast<int>(clips.size()))]);
  }
}

void FireworkSystem::Summon() {
  SecondSummon();
  Invoke(&FireworkSystem::SecondSummon, Random::Range(0.0f, secondDelayMax));
}

}  // namespace wb
