#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/RenderWorld.h"

namespace wb {

namespace {

// Turns the hue of an rgb colour by `turn` (fraction of the colour wheel).
Vector3 ShiftHue(const Vector3& rgb, float turn) {
  float mx = std::max({rgb.r, rgb.g, rgb.b}), mn = std::min({rgb.r, rgb.g, rgb.b});
  float d = mx - mn, h = 0;
  if (d > 1e-5f) {
    if (mx == rgb.r) h = std::fmod((rgb.g - rgb.b) / d + 6.0f, 6.0f);
    else if (mx == rgb.g) h = (rgb.b - rgb.r) / d + 2.0f;
    else h = (rgb.r - rgb.g) / d + 4.0f;
  }
  h = std::fmod(h + turn * 6.0f + 6.0f, 6.0f);
  float s = mx > 0 ? d / mx : 0, v = mx;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
  Vector3 out;
  if (h < 1) out = {c, x, 0};
  else if (h < 2) out = {x, c, 0};
  else if (h < 3) out = {0, c, x};
  else if (h < 4) out = {0, x, c};
  else if (h < 5) out = {x, 0, c};
  else out = {c, 0, x};
  return out + Vector3(m);
}

}  // namespace

void ParticleSystem::Awake() {
  world_ = &RenderWorld::Get();
  rng_ = settings.seed ? settings.seed : world_->NextParticleSeed();
  particles_.reserve(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
  reserved_ = true;
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { world_->Register(this); }
void ParticleSystem::OnDisable() { world_->Unregister(this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::Rand01() {
  // xorshift32: each system has its own sequence, so effects never shift the game's random numbers.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  if (settings.seed) rng_ = settings.seed;  // a seeded effect repeats exactly on every Play
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstPending_ = true;  // at the next step, so colours set right after Play still apply
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  burstPending_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  if (!reserved_) particles_.reserve(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
  reserved_ = true;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  const Transform* t = transform();
  // Direction: uniform on the cap of the cone around the object's up axis.
  float cosMax = std::cos(std::min(settings.coneAngle, 180.0f) * Mathf::Deg2Rad);
  float z = 1 - Rand01() * (1 - cosMax);
  float phi = Rand01() * 2 * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  Vector3 local(r * std::cos(phi), z, r * std::sin(phi));
  Vector3 dir = t->rotation() * local;
  Vector3 offset = Vector3(Rand01() - 0.5f, Rand01() - 0.5f, Rand01() - 0.5f) * (2 * settings.shapeRadius);

  Particle p;
  p.position = t->position() + offset;
  p.velocity = dir * settings.startSpeed * (1 - settings.speedRandom * Rand01());
  p.size = settings.startSize * (1 - settings.sizeRandom * Rand01());
  p.lifetime = std::max(0.01f, settings.startLifetime * (1 - settings.lifetimeRandom * Rand01()));
  const Color& c = settings.startColor;
  Vector3 rgb(c.r, c.g, c.b);
  if (settings.hueRandom > 0) rgb = ShiftHue(rgb, (Rand01() - 0.5f) * settings.hueRandom);
  p.color = Vector4(rgb, c.a);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (playing_ && burstPending_) {
    burstPending_ = false;
    Emit(settings.burstCount);
  }
  // Age and move; the dead are swapped out (order does not matter for drawing).
  Vector3 gravity(0, -9.81f * settings.gravity * dt, 0);
  float keep = std::max(0.0f, 1 - settings.drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity * keep + gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  // Emission over the cycle, then the next cycle or the end.
  emitDebt_ += settings.emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  cycleTime_ += dt;
  if (cycleTime_ >= settings.duration) {
    if (settings.loop) {
      cycleTime_ -= settings.duration;
      Emit(settings.burstCount);
    } else {
      playing_ = false;
    }
  }
}

}  // namespace wb
