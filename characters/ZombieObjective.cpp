#include "characters/ZombieObjective.h"

#include <algorithm>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace wb {

void ZombieObjective::Start() {
  if (LevelLink* level = ArcheryLinks::Level()) level->objective.emplace_back(this);
  // The villagers held inside and the maid panel join here with the villagers.
  if (!source) source = GetComponent<AudioSource>();
  isADoorHolder = std::any_of(obstacles.begin(), obstacles.end(), [](const Ref<Obstacle>& o) { return o && o->isDoor; });
  if (isADoorHolder) {
    if (closeDoor) closeDoor->SetActive(true);
    if (openDoor) openDoor->SetActive(false);
  }
}

void ZombieObjective::Update() {
  std::erase_if(obstacles, [](const Ref<Obstacle>& o) { return !o; });
  if (!obstacles.empty()) obstacles.front()->Init(this);
  // Every peasant held inside dead closes the front obstacle: joins with the villagers.
  if (obstacles.empty()) Dissolve();
}

void ZombieObjective::Dissolve() {
  if (dissolved_) return;
  dissolved_ = true;
  if (LevelLink* level = ArcheryLinks::Level())
    std::erase_if(level->objective, [this](const Ref<ZombieObjective>& g) { return !g || g.get() == this; });
  // The peasants held inside are set free here once they exist.
}

void ZombieObjective::NextObjective() {
  if (isADoorHolder) {
    if (openDoor) openDoor->SetActive(true);
    if (closeDoor) closeDoor->SetActive(false);
  }
  if (obstacles.empty()) return;
  Obstacle* front = obstacles.front();
  if (front->health <= 0 && source && clip) source->PlayOneShot(clip);
  if (obstacles.size() >= 2) {
    Obstacle* next = obstacles[1];
    for (ObstacleSlot& s : front->slots)
      if (ZombieController* z = s.zombie) z->NextObjective(next);
  } else {
    for (ObstacleSlot& s : front->slots)
      if (ZombieController* z = s.zombie) z->ObstacleBroken();
  }
  obstacles.erase(obstacles.begin());
}

}  // namespace wb
