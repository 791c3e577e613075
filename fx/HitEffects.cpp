/*
 * Shows and sounds arrow hits by reusing emitters and voices that are set up beforehand. Hit takes
 * the surface's particle count, sends it through Burst to Emit, and then plays the sound; a
 * headshot flash goes to Emit directly and is silent.
 */
#include "fx/HitEffects.h"

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace wb {

Ref<HitEffects> HitEffects::instance;

void HitEffects::Emit(std::size_t slot, ParticleSystem& p, const Vector3& point, const Vector3& away, int count) {
  Transform* t = p.transform();
  t->SetPosition(point);
  const float len = Vec3::Magnitude(away);
  // A direction of almost no length can't be normalised, so such a burst keeps the upright pose.
  t->SetRotation(len > 1e-4f ? Quat::FromToRotation(Vec3::up, away / len) : Quat::identity);
  float grow = 1;
  if (Camera* cam = Camera::main(); cam && nearDistance > 0)
    grow = Mathf::Clamp(Vec3::Distance(cam->transform()->position(), point) / nearDistance, 1.0f, maxGrow);
  // The emitter keeps its own look; the last growth is undone before the next, so it never compounds.
  ParticleSettings& s = p.settings;
  // With nearDistance 25, a hit at 50 m gives a growth of 2; a next hit at 20 m clamps to 1, so k
  // is 0.5 and the sizes return to their own values.
  const float k = grow / grown_[slot];
  s.startSize *= k;
  s.startSpeed *= k;
  s.shapeRadius *= k;
  grown_[slot] = grow;
  p.Emit(count);
}

void HitEffects::Awake() { instance = this; }

void HitEffects::OnDestroy() {
  // A newer instance may have taken over already, and it must stay registered.
  if (instance.get() == this) instance = nullptr;
}

void HitEffects::Burst(Surface s, const Vector3& point, const Vector3& away, int count) {
  ParticleSystem* p = bursts[static_cast<std::size_t>(s)];
  if (!p) {
    Log::Once("HitEffects.burst", "hit effects without an emitter for a surface; that surface shows nothing");
    return;
  }
  Emit(static_cast<std::size_t>(s), *p, point, away, count);
}

void HitEffects::Hit(Surface s, const Vector3& point, const Vector3& away) {
  Burst(s, point, away, counts[static_cast<std::size_t>(s)]);
  Sound(s, point);
}

void HitEffects::HeadshotFlash(const Vector3& point) {
  if (!headshotFlash) return;
  Emit(kSurfaceCount, *headshotFlash, point, Vec3::up, headshotCount);
}

void HitEffects::Sound(Surface s, const Vector3& point) {
  if (voices.empty() || !ArcheryLinks::sound()) return;
  if (LevelLink* level = ArcheryLinks::Level(); level && level->muteSound) return;
  const AudioClipPtr& clip = clips[static_cast<std::size_t>(s)];
  // The empty check above keeps this remainder from dividing by zero. The turn advances even when
  // the clip or voice turns out to be null.
  AudioSource* voice = voices[nextVoice_++ % voices.size()];
  if (!clip || !voice) return;
  voice->transform()->SetPosition(point);
  voice->PlayOneShot(clip, volume);
}

}  // namespace wb
