/*
 * Finds the links in the running engine's state and reads the profile through
 * Game_Manager::instance, with fixed fallbacks while there is no profile.
 */
#include "common/ArcheryLinks.h"

#include "platform/Engine.h"
#include "profile/Game_Manager.h"

namespace wb {

ArcheryLinks& ArcheryLinks::Get() { return Engine::Current().State<ArcheryLinks>(); }

float ArcheryLinks::sensibility() { return Game_Manager::instance ? Game_Manager::instance->sensibility : 1.0f; }

bool ArcheryLinks::sound() { return Game_Manager::instance ? Game_Manager::instance->sound : true; }

PowerUps_Manager* ArcheryLinks::explosiveArrow() {
  constexpr std::size_t kExplosiveArrow = 1;  // power-up table order: 0 ninja, 1 explosive arrow, ...
  Game_Manager* profile = Game_Manager::instance;
  // Index 1 needs at least two entries; a table of one gives null.
  if (!profile || profile->powerUps.size() <= kExplosiveArrow) return nullptr;
  return &profile->powerUps[kExplosiveArrow];
}

}  // namespace wb
