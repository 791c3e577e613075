#pragma once
// The game's particle looks: blasts, puffs, fireworks, sparkles, hearts. A
// scene sets one on a ParticleSystem (platform/render), which only knows how
// to run them.
#include "platform/render/ParticleSettings.h"

namespace wb {

struct ParticlePresets {
  static ParticleSettings Explosion();
  static ParticleSettings Puff();
  static ParticleSettings Pop();
  static ParticleSettings Fireworks();
  static ParticleSettings Sparkles();
  static ParticleSettings Hearts();
  // A shaft of light rising from the ground where an ally appears.
  static ParticleSettings LightColumn();
  // Where an arrow lands, by surface; emitted by hand (HitEffects), never
  // played. Sized to read 30 to 80 m from the wall.
  static ParticleSettings FleshHit();   // a dark splash that drops
  static ParticleSettings WoodHit();    // splinters
  static ParticleSettings GroundHit();  // a dust puff
  static ParticleSettings StoneHit();   // sparks
  static ParticleSettings HeadshotFlash();
};

}  // namespace wb
