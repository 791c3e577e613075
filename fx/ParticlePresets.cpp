/*
 * Each function fills a fresh ParticleSettings and returns it by value, so a caller can alter its
 * copy without touching other effects. The looks that run by themselves emit through a burst, a
 * steady rate or both settings together with a duration. The hit looks start from a shared base
 * that emits nothing, and add only colour, size and motion. Fields not set here keep the defaults
 * of ParticleSettings.
 */
#include "fx/ParticlePresets.h"

namespace wb {

ParticleSettings ParticlePresets::Explosion() {
  ParticleSettings s;
  s.duration = 0.6f;
  // With the rate at zero, all 40 particles come from the burst, under the cap of 60.
  s.emissionRate = 0;
  s.burstCount = 40;
  s.startLifetime = 0.7f;
  s.startSpeed = 7;
  s.startSize = 0.6f;
  s.endSize = 1.8f;
  s.startColor = {1.0f, 0.62f, 0.18f, 1};
  s.hueRandom = 0.05f;
  s.drag = 2.5f;
  s.gravity = -0.15f;  // hot smoke rises a little
  s.additive = true;
  s.maxParticles = 60;
  return s;
}

ParticleSettings ParticlePresets::Puff() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.emissionRate = 0;
  s.burstCount = 14;
  s.startLifetime = 0.8f;
  s.startSpeed = 1.6f;
  s.startSize = 0.5f;
  s.endSize = 2.2f;
  s.startColor = {0.92f, 0.92f, 0.90f, 0.85f};
  s.drag = 2;
  s.gravity = -0.05f;
  s.coneAngle = 70;
  s.maxParticles = 24;
  return s;
}

ParticleSettings ParticlePresets::Pop() {
  ParticleSettings s;
  s.duration = 0.3f;
  s.emissionRate = 0;
  s.burstCount = 18;
  s.startLifetime = 0.45f;
  s.startSpeed = 5;
  s.startSize = 0.18f;
  s.endSize = 0.4f;
  s.drag = 3;
  s.gravity = 0.6f;
  s.sprite = ParticleSprite::Spark;
  s.maxParticles = 24;
  return s;
}

ParticleSettings ParticlePresets::Fireworks() {
  ParticleSettings s;
  s.duration = 1.2f;
  s.loop = true;
  s.emissionRate = 0;
  s.burstCount = 70;
  // A particle outlives the 1.2 s cycle by 0.4 s, so the bursts of two cycles overlap: 2 x 70 =
  // 140, still under the cap of 160. Raise the cap along with the burst or the lifetime.
  s.startLifetime = 1.6f;
  s.startSpeed = 11;
  s.speedRandom = 0.15f;
  s.startSize = 1.0f;
  s.endSize = 0.4f;
  s.startColor = {1.0f, 0.45f, 0.5f, 1};
  s.hueRandom = 1;
  s.drag = 1.2f;
  s.gravity = 0.35f;
  s.endAlpha = 0.2f;
  s.maxParticles = 160;
  return s;
}

ParticleSettings ParticlePresets::Sparkles() {
  ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  // About 14 x 0.9 = 13 sparkles are alive at a time, well under the cap.
  s.emissionRate = 14;
  s.startLifetime = 0.9f;
  s.startSpeed = 0.6f;
  s.startSize = 0.25f;
  s.endSize = 0.1f;
  s.startColor = {1.0f, 0.93f, 0.55f, 1};
  s.shapeRadius = 0.6f;
  s.sprite = ParticleSprite::Spark;
  s.additive = true;
  s.maxParticles = 40;
  return s;
}

ParticleSettings ParticlePresets::Hearts() {
  ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  // A thin stream: 4 x 1.4 gives five or six hearts in the air at once.
  s.emissionRate = 4;
  s.startLifetime = 1.4f;
  s.startSpeed = 1.0f;
  s.startSize = 0.35f;
  s.endSize = 0.6f;
  s.startColor = {1.0f, 0.35f, 0.5f, 1};
  s.coneAngle = 25;
  s.shapeRadius = 0.3f;
  s.sprite = ParticleSprite::Heart;
  s.maxParticles = 16;
  return s;
}

ParticleSettings ParticlePresets::LightColumn() {
  ParticleSettings s;
  s.duration = 0.9f;
  // One run of 0.9 s emits about 81 particles. They live 1.1 s, so the first are still there when
  // the last come out and the shaft looks unbroken.
  s.emissionRate = 90;
  s.startLifetime = 1.1f;
  s.startSpeed = 4;
  s.startSize = 0.45f;
  s.endSize = 0.4f;
  s.startColor = {1.0f, 0.95f, 0.7f, 1};
  s.gravity = -0.4f;  // it climbs
  s.shapeRadius = 0.5f;
  // A cone this narrow keeps the paths almost parallel, a shaft rather than a spray.
  s.coneAngle = 4;
  s.sprite = ParticleSprite::Spark;
  s.additive = true;
  s.maxParticles = 120;
  return s;
}

namespace {

// A hit burst: nothing of its own, only what HitEffects emits.
ParticleSettings HitBurst() {
  ParticleSettings s;
  // Starting on wake, a rate or a burst would each add particles that no hit caused.
  s.playOnAwake = false;
  s.emissionRate = 0;
  s.burstCount = 0;
  s.shapeRadius = 0.15f;
  // Bounds what several quick hits can have alive together; the stone and headshot looks lower it.
  s.maxParticles = 80;
  return s;
}

}  // namespace

ParticleSettings ParticlePresets::FleshHit() {
  ParticleSettings s = HitBurst();
  s.startLifetime = 0.55f;
  s.startSpeed = 4.5f;
  s.startSize = 0.42f;
  s.endSize = 1.3f;
  s.startColor = {0.36f, 0.05f, 0.06f, 1};
  s.endAlpha = 0.3f;
  s.gravity = 1.3f;
  s.drag = 1.5f;
  s.coneAngle = 55;
  return s;
}

ParticleSettings ParticlePresets::WoodHit() {
  ParticleSettings s = HitBurst();
  s.startLifetime = 0.7f;
  s.startSpeed = 5.5f;
  s.startSize = 0.32f;
  s.endSize = 0.7f;
  s.startColor = {0.78f, 0.58f, 0.32f, 1};
  s.endAlpha = 0.5f;
  s.gravity = 1.6f;
  s.drag = 1;
  s.coneAngle = 65;
  return s;
}

ParticleSettings ParticlePresets::GroundHit() {
  ParticleSettings s = HitBurst();
  s.startLifetime = 0.9f;
  s.startSpeed = 2.2f;
  s.startSize = 0.7f;
  s.endSize = 2.6f;
  s.startColor = {0.74f, 0.66f, 0.52f, 0.85f};
  s.gravity = -0.04f;  // dust lingers and drifts up
  s.drag = 2.5f;
  s.coneAngle = 60;
  return s;
}

ParticleSettings ParticlePresets::StoneHit() {
  ParticleSettings s = HitBurst();
  s.startLifetime = 0.35f;
  s.startSpeed = 7;
  s.startSize = 0.45f;
  // Sparks shrink as they die, while the splash, splinters and dust grow.
  s.endSize = 0.3f;
  s.startColor = {1.0f, 0.86f, 0.55f, 1};
  s.gravity = 1.2f;
  s.coneAngle = 70;
  s.sprite = ParticleSprite::Spark;
  s.additive = true;
  s.maxParticles = 60;
  return s;
}

ParticleSettings ParticlePresets::HeadshotFlash() {
  ParticleSettings s = HitBurst();
  s.startLifetime = 0.4f;
  s.startSpeed = 5;
  s.startSize = 0.8f;
  s.endSize = 0.2f;
  s.startColor = {1.0f, 0.95f, 0.6f, 1};
  s.drag = 4;
  s.sprite = ParticleSprite::Spark;
  s.additive = true;
  s.maxParticles = 40;
  return s;
}

}  // namespace wb
