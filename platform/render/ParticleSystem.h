#pragma once
// Coloured camera-facing particles born at its object's position (world
// space: they stay where they were born when the object moves). Steps with
// game time in its frame step; drawn by the render world in one batch with
// every other particle system of the same blend.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/render/ParticleSettings.h"

namespace wb {

class RenderWorld;

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Vector4 color{1.0f};
  float size = 0;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  ParticleSettings settings;

  void Play();                    // starts a new cycle; its burst comes at the next step
  void Stop(bool clear = false);  // no new particles; the living ones finish unless clear
  void Emit(int count);           // extra particles now, playing or not
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // One step of `dt` seconds (the frame step calls it with game time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderWorld;
  void Spawn();
  float Rand01();

  RenderWorld* world_ = nullptr;
  std::size_t slot_ = SIZE_MAX;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool reserved_ = false;
  bool burstPending_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  std::uint32_t rng_ = 1;
};

}  // namespace wb
