/*
 * Runs a queue of obstacles that must fall in order. Update drops null references, initialises the
 * front obstacle and, once the queue is empty, frees the living villagers through Dissolve.
 * NextObjective shortens the queue and hands the zombies on. Start adds the group to the level's
 * objective list and Dissolve takes it out.
 */
#include "characters/ZombieObjective.h"

#include <algorithm>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace wb {

void ZombieObjective::Start() {
  if (LevelLink* level = ArcheryLinks::Level()) level->objective.emplace_back(this);
  // The scene builder may have listed them already: keep each once.
  for (PeasantController* p : GetComponentsInChildren<PeasantController>(true))
    if (std::none_of(peasants.begin(), peasants.end(), [p](const Ref<PeasantController>& q) { return q.get() == p; }))
      peasants.emplace_back(p);
  if (!source) source = GetComponent<AudioSource>();
  isADoorHolder = std::any_of(obstacles.begin(), obstacles.end(), [](const Ref<Obstacle>& o) { return o && o->isDoor; });
  if (isADoorHolder) {
    if (closeDoor) closeDoor->SetActive(true);
    if (openDoor) openDoor->SetActive(false);
  }
}

void ZombieObjective::Update() {
  // Null references go first, because front() is dereferenced right below.
  std::erase_if(obstacles, [](const Ref<Obstacle>& o) { return !o; });
  if (!obstacles.empty()) obstacles.front()->Init(this);
  // Nobody left to rescue: the house closes one front obstacle a frame.
  if (!peasants.empty() && !obstacles.empty() && AllHeldDead()) {
    obstacles.front()->isFull = true;
    // Removes the front entry, so the empty test below sees the result in the same frame: with two
    // obstacles, the first frame leaves one and the second leaves none and dissolves.
    NextObjective();
  }
  if (obstacles.empty()) Dissolve();
}

bool ZombieObjective::AllHeldDead() const {
  // A null reference counts as dead. An empty list gives true, which is why Update tests for that
  // separately.
  return std::all_of(peasants.begin(), peasants.end(), [](const Ref<PeasantController>& p) { return !p || p->dead; });
}

void ZombieObjective::Dissolve() {
  // Update calls this every frame once the queue is empty; the flag lets the release happen once.
  if (dissolved_) return;
  dissolved_ = true;
  if (LevelLink* level = ArcheryLinks::Level())
    std::erase_if(level->objective, [this](const Ref<ZombieObjective>& g) { return !g || g.get() == this; });
  // The living leave the house and run for shelter; the dead stay where they fell.
  for (const Ref<PeasantController>& p : peasants)
    if (p && !p->dead) p->isFree = true;
}

void ZombieObjective::NextObjective() {
  if (isADoorHolder) {
    if (openDoor) openDoor->SetActive(true);
    if (closeDoor) closeDoor->SetActive(false);
  }
  if (obstacles.empty()) return;
  Obstacle* front = obstacles.front();
  // An obstacle closed by Update with health left goes without the sound.
  if (front->health <= 0 && source && clip) source->PlayOneShot(clip);
  if (obstacles.size() >= 2) {
    Obstacle* next = obstacles[1];
    for (ObstacleSlot& s : front->slots)
      if (ZombieController* z = s.zombie) z->NextObjective(next);
  } else {
    for (ObstacleSlot& s : front->slots)
      if (ZombieController* z = s.zombie) z->ObstacleBroken();
  }
  // Erased last, since the code above still needs the old front at index 0 and its successor at
  // index 1.
  obstacles.erase(obstacles.begin());
}

}  // namespace wb
