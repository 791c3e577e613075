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
};

}  // namespace wb
