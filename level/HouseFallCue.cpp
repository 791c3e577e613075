#include "level/HouseFallCue.h"

#include "characters/Obstacle.h"
#include "characters/ZombieObjective.h"
#include "fx/CameraShake.h"
#include "fx/HitEffects.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace wb {

namespace {
void Show(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void HouseFallCue::Start() {
  Show(banner, false);
  // A house is a group inside a house (the field's barricades stand alone).
  for (ZombieObjective* g : FindObjectsOfType<ZombieObjective>(true)) {
    if (!g->transform()->parent() || g->obstacles.empty() || !g->obstacles.back()) continue;
    Obstacle* door = g->obstacles.back();
    houses_.push_back({g, door, door->transform()->position()});
  }
}

void HouseFallCue::Update() {
  LevelManager* level = LevelManager::instance;
  const bool over = level && (level->win || level->lose || level->wCanvas);
  for (House& h : houses_) {
    if (h.down) continue;
    if (!h.door) {  // gone with its scene: nothing to tell
      h.down = true;
      continue;
    }
    // Broken: switched off with no health left. Shut ones stay up and whole.
    if (h.door->gameObject()->activeInHierarchy() || h.door->health > 0) continue;
    h.down = true;
    if (!over) Fall(h);
  }
  if (bannerLeft_ > 0 && ((bannerLeft_ -= Time::deltaTime()) <= 0 || over)) {
    bannerLeft_ = 0;
    Show(banner, false);
  }
}

void HouseFallCue::Fall(House& h) {
  ++fallen_;
  Show(banner, true);
  bannerLeft_ = bannerSeconds;
  if (HitEffects* fx = HitEffects::instance) fx->Burst(Surface::Ground, h.at + Vector3(0, 0.6f, 0), Vec3::up, dust);
  if (CameraShake* s = CameraShake::instance) s->Kick(shake);
  LevelManager* level = LevelManager::instance;
  if (source && alarm && !(level && level->muteSound)) source->PlayOneShot(alarm);
}

}  // namespace wb
