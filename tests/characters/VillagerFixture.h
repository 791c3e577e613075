#pragma once
// A bare level with villagers: houses tagged "NPCHome", free peasants,
// maids held by a group, the princess behind a main door, and plain
// zombies placed by hand (no agents: destinations are read back).
#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieObjective.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {

class VillagerFixture : public LevelFixture {
 protected:
  // Call inside Load's configure: built before anything wakes.
  GameObject* House(const Vector3& at) {
    GameObject* h = GameObject::Create("House");
    h->SetTag("NPCHome");
    h->transform()->SetPosition(at);
    return h;
  }
  PeasantController* Peasant(const Vector3& at, Transform* parent = nullptr) {
    GameObject* p = GameObject::Create("Peasant", parent);
    p->transform()->SetPosition(at);
    auto* pc = p->AddComponent<PeasantController>();
    pc->isFree = parent == nullptr;
    for (int i = 0; i < 3; ++i) pc->hearts.emplace_back(GameObject::Create("Heart", p->transform()));
    return pc;
  }
  ZombieController* Zombie(const Vector3& at) {
    GameObject* z = GameObject::Create("Zombie");
    z->transform()->SetPosition(at);
    return z->AddComponent<ZombieController>();
  }
  Princes* Princess(const Vector3& at) {
    GameObject* p = GameObject::Create("Princess");
    p->SetTag("Princes");
    p->transform()->SetPosition(at);
    p->AddComponent<RagdollController>();
    return p->AddComponent<Princes>();
  }
  Obstacle* Door(LevelManager& m, float health) {
    auto* door = GameObject::Create("Door")->AddComponent<Obstacle>();
    door->isDoor = true;
    door->health = health;
    m.door = door;
    return door;
  }
};

}  // namespace wb::test
