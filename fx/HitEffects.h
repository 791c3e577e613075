#pragma once
// Where an arrow lands: a burst by surface (a dark splash on flesh, splinters
// off wood, dust off the ground, chips and sparks off stone) and its sound,
// heard from the wall. One emitter per surface is moved to each hit, so a hit
// allocates nothing; the sounds take a few voices in turn.
#include <array>
#include <vector>

#include "fx/HitSurface.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class ParticleSystem;

class HitEffects : public Component {
 public:
  static Ref<HitEffects> instance;

  std::array<Ref<ParticleSystem>, kSurfaceCount> bursts;  // by Surface
  std::array<AudioClipPtr, kSurfaceCount> clips;
  std::array<int, kSurfaceCount> counts{14, 12, 10, 12};  // particles a hit
  Ref<ParticleSystem> headshotFlash;                    // the extra flash of a head hit
  int headshotCount = 16;
  std::vector<Ref<AudioSource>> voices;                 // placed at the hit, used in turn
  float volume = 0.9f;
  // Beyond this distance from the camera (m) a burst grows with it, so a hit
  // far out in the field covers as much of the screen as one at this range;
  // up to maxGrow times its own size.
  float nearDistance = 25;
  float maxGrow = 3;

  // An arrow struck `s` at `point`; the burst leaves along `away` (the surface's
  // normal, or back along the arrow).
  void Hit(Surface s, const Vector3& point, const Vector3& away);
  void HeadshotFlash(const Vector3& point);
  // A burst with no sound (dust of a falling house).
  void Burst(Surface s, const Vector3& point, const Vector3& away, int count);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Sound(Surface s, const Vector3& point);
  // Slot: the surface, or kSurfaceCount for the headshot flash.
  void Emit(std::size_t slot, ParticleSystem& p, const Vector3& point, const Vector3& away, int count);
  std::size_t nextVoice_ = 0;
  std::array<float, kSurfaceCount + 1> grown_{1, 1, 1, 1, 1};  // growth last applied to each emitter
};

}  // namespace wb
