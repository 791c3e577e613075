/*
 * Builds a level filled to the sizes a workload asks for and records how long its frames take. The
 * PeerLevel constructor loads the scene, adds sheds and limp bodies, runs one frame, releases the
 * crowd and then attaches PeerQueries, whose Update casts rays and capsule sweeps at that crowd.
 * Warm belongs before the first Step, since it zeroes the hit counts but leaves the recorded times
 * alone. One seeded generator places the sheds and then the ragdolls, so a change in the draws for
 * the sheds also moves the ragdolls.
 */
#include "bench/support/PeerLevel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "player/ShootArrow.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneParts.h"

namespace wb::bench {

namespace {

constexpr int kLevel = 18;            // the heaviest level: 6 spawns, 5 barricades, 6 houses
constexpr float kFieldFrom = 14;      // z beyond the courtyard fence where the village starts
constexpr float kFrame = 1.0f / 60.0f;

bool InField(const Vector3& p) { return p.z > kFieldFrom - 2 && std::abs(p.x) < 49; }

}  // namespace

// ---------------------------------------------------------------------------
// Queries

Vector3 PeerQueries::AimPoint(std::size_t zombie) {
  // The modulo lets callers pass an ever-growing index; it needs a non-empty crowd, which Update
  // checks first.
  const Vector3 at = crowd[zombie % crowd.size()]->transform()->position();
  return at + Vector3(rng_.Range(-0.3f, 0.3f), rng_.Range(0.6f, 1.85f), rng_.Range(-0.3f, 0.3f));
}

void PeerQueries::Update() {
  if (crowd.empty()) return;
  for (int k = 0; k < workload.rays; ++k) {
    // Carries the ray 15% past the aim point, so a target 20 units away gets a ray of 23 and is
    // not missed by falling just short.
    const Vector3 d = (AimPoint(next_++) - archer) * 1.15f;
    RaycastHit hit;
    if (Physics::Raycast(archer, d, hit, glm::length(d))) {
      ++rayHits;
      // The ray may strike a collider on a bone, so the controller is looked up on the root; hits
      // on sheds or ground count in rayHits alone.
      if (hit.transform && hit.transform->root()->gameObject()->GetComponent<ZombieController>()) ++zombieHits;
    }
  }
  // The capsule between its cap centres, along the flight.
  const float half = 0.5f * workload.arrowLength - workload.arrowRadius;
  for (int k = 0; k < workload.sweeps; ++k) {
    // Rays and sweeps share next_, which runs on across frames to work through the crowd. With 100
    // zombies and 50 rays from index 0, the first sweep aims at zombie 75.
    const Vector3 target = AimPoint(next_++ + 25);
    const Vector3 dir = glm::normalize(target - archer);
    // Starts 2 to 10 units short of the target. A 6 unit sweep that starts 8 short leaves the
    // capsule's centre 2 short, so not each sweep has to hit.
    const Vector3 start = target - dir * rng_.Range(2.0f, 10.0f);
    RaycastHit hit;
    sweepHits += Physics::CapsuleCast(start + dir * half, start - dir * half, workload.arrowRadius, dir, hit,
                                      workload.sweepLength);
  }
}

// ---------------------------------------------------------------------------
// The level

namespace {
EngineConfig ConfigFor(const PeerWorkload& w) {
  EngineConfig c;
  c.threads = w.threads;
  return c;
}
}  // namespace

PeerLevel::PeerLevel(const PeerWorkload& workload) : workload_(workload), engine_(ConfigFor(workload)) {
  Log::Configure({}, "warn");
  LevelLayout layout;
  LoadLevelLayout(LevelLayoutFile(kLevel), layout);
  // Must come before Register, because the lambda keeps its own copy of the layout.
  layout.zombieAmount = workload_.zombies;
  engine_.scenes().Register("PeerLevel", [layout] { BuildLevelScene(kLevel, layout); });
  engine_.scenes().LoadSceneImmediately("PeerLevel");
  RandomGenerator rng(workload_.seed);
  // Sheds go in before the first frame so that the navigation mesh built there has them as
  // obstacles.
  AddSheds(rng);
  DropRagdolls(rng);
  engine_.StepFrames(1);  // the pool, the navigation mesh
  LevelManager* level = LevelManager::instance;
  level->CloseWindow();
  ReleaseCrowd();
  queries_ = engine_.CreateObject("PeerQueries")->AddComponent<PeerQueries>();
  queries_->workload = workload_;
  if (level->bow) queries_->archer = level->bow->transform()->position();
  for (const auto& z : level->totalZombies) queries_->crowd.push_back(z.get());
  times_.reserve(4096);
}

PeerLevel::~PeerLevel() = default;

// Boxes 3-6 wide (every fourth a low barricade), turned up to 12 degrees, on
// a jittered grid over the field, clear of the level's own obstacles and spawns.
void PeerLevel::AddSheds(RandomGenerator& rng) {
  std::vector<Vector3> taken;
  for (NavObstacle* o : engine_.FindObjectsOfType<NavObstacle>())
    if (InField(o->transform()->position())) taken.push_back(o->transform()->position());
  for (const SpawnPoint& s : LevelManager::instance->spawnPoints) taken.push_back(s.position);
  // Spawn points are in taken only to keep sheds away from them, so they are subtracted; the
  // level's own field obstacles count towards the requested number.
  fieldObstacles_ = static_cast<int>(taken.size() - LevelManager::instance->spawnPoints.size());
  for (int cell = 0; cell < 80 && fieldObstacles_ < workload_.obstacles; ++cell) {
    // Ten columns from x = -42 to 42, in rows 8 apart from z = 16. Cell 13 is column 3 of row 1,
    // so about (-14, 24) before up to 1.5 of jitter each way.
    const float x = -42 + 84.0f * static_cast<float>(cell % 10) / 9 + rng.Range(-1.5f, 1.5f);
    const float z = kFieldFrom + 2 + 8.0f * static_cast<float>(cell / 10) + rng.Range(-1.5f, 1.5f);
    const Vector3 at(x, 0, z);
    if (z > 76) break;
    bool clear = true;
    // Distance on the ground between centres, with no regard to size; sheds placed earlier in this
    // loop count too, as each is added to taken.
    for (const Vector3& t : taken) clear = clear && glm::length(Vector3(t.x - x, 0, t.z - z)) > 7;
    if (!clear) continue;
    const bool barricade = fieldObstacles_ % 4 == 3;
    const Vector3 size(rng.Range(3.0f, 6.0f), barricade ? rng.Range(1.2f, 1.6f) : rng.Range(2.5f, 5.0f),
                       barricade ? rng.Range(0.8f, 1.2f) : rng.Range(3.0f, 6.0f));
    GameObject* go = GameObject::Create(barricade ? "Fence" : "Shed");
    // Raised by half its height so that the box stands on the ground.
    go->transform()->SetPositionAndRotation(at + Vector3(0, size.y * 0.5f, 0), Quat::Euler(0, rng.Range(-12.0f, 12.0f), 0));
    go->transform()->SetLocalScale(size);
    go->SetTag("collisionable");
    go->AddComponent<BoxCollider>();
    go->AddComponent<NavObstacle>();
    Look(go, PrimitiveType::Box, {0.55f, 0.45f, 0.35f, 1});
    taken.push_back(at);
    ++fieldObstacles_;
  }
  if (fieldObstacles_ < workload_.obstacles) Log::Warn("peer level: only {} obstacles fit", fieldObstacles_);
}

// Limp humanoids (seven bones, six joints) dropped from 1-3 m with a random
// tilt on the open ground between the fence and the village.
void PeerLevel::DropRagdolls(RandomGenerator& rng) {
  for (int i = 0; i < workload_.ragdolls; ++i) {
    GameObject* root = GameObject::Create("Fallen");
    float x = -30 + 60.0f * static_cast<float>(i % 10) / 9 + rng.Range(-1.0f, 1.0f);
    // Moves a body from the strip -3 to 3 into 3 to 9: x = -2.5 becomes 3.5.
    if (std::abs(x) < 3) x += 6;  // clear of the main door
    // Three rows, at z = 11, 13.5 and 16. Body 30 is back in the first row near body 0, kept apart
    // only by jitter and drop height.
    const float z = 11 + 2.5f * static_cast<float>((i / 10) % 3) + rng.Range(-0.5f, 0.5f);
    root->transform()->SetPositionAndRotation(
        Vector3(x, rng.Range(1.0f, 3.0f), z),
        Quat::Euler(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 360.0f), rng.Range(-30.0f, 30.0f)));
    Ragdoll* ragdoll = RagdollBuilder::Humanoid(root);
    DressBones(root, {0.55f, 0.7f, 0.5f, 1}, {0.35f, 0.3f, 0.4f, 1});
    ragdoll->SetLimp(true);
  }
}

// Everyone out at once, in ranks at the level's spawn points (as a long
// release would put them, without waiting for it), so the whole crowd walks.
void PeerLevel::ReleaseCrowd() {
  LevelManager* level = LevelManager::instance;
  const auto& spawns = level->spawnPoints;
  const int n = static_cast<int>(level->zombiePool.size());
  for (int i = 0; i < n; ++i) {
    // Zombies are dealt to the spawns in turn, and k is the place within one spawn's block. With 6
    // spawns, zombie 75 goes to spawn 3 as its number 12.
    const SpawnPoint& s = spawns[static_cast<std::size_t>(i) % spawns.size()];
    const int k = i / static_cast<int>(spawns.size());
    const Vector3 side = s.rotation * Vec3::right, ahead = s.rotation * Vec3::forward;
    // Ranks of ten, 0.9 apart; 4.05 is half of the 8.1 width and centres them. Number 12 stands at
    // 1.8 - 4.05 = -2.25 sideways and 0.9 ahead.
    const Vector3 at = s.position + side * (0.9f * static_cast<float>(k % 10) - 4.05f) + ahead * (0.9f * static_cast<float>(k / 10));
    if (GameObject* z = level->zombiePool[static_cast<std::size_t>(i)]) {
      z->transform()->SetPositionAndRotation(at, s.rotation);
      z->SetActive(true);
    }
  }
  // Tells the level that the whole pool is out, as the loop above bypassed its own release.
  level->zombieIndex = n;
}

void PeerLevel::Warm(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
  // Hits from the warm-up are dropped, so the counts cover the frames stepped afterwards.
  queries_->rayHits = queries_->sweepHits = queries_->zombieHits = 0;
}

void PeerLevel::Step() {
  const auto t0 = std::chrono::steady_clock::now();
  engine_.Step(kFrame);
  times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

double PeerLevel::PercentileMs(double p) const {
  if (times_.empty()) return 0;
  sorted_ = times_;
  std::sort(sorted_.begin(), sorted_.end());
  // Nearest rank, turned into an index from 0: with 10 times and p = 0.95, ceil(9.5) is 10, which
  // gives index 9, the slowest frame.
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted_.size()))) - 1;
  return sorted_[std::min(rank, sorted_.size() - 1)];
}

double PeerLevel::MedianMs() const {
  if (times_.empty()) return 0;
  // Sorts a copy, as in PercentileMs, so times_ stays in frame order; both methods overwrite the
  // same sorted_.
  sorted_ = times_;
  std::sort(sorted_.begin(), sorted_.end());
  const std::size_t n = sorted_.size();
  return n % 2 ? sorted_[n / 2] : 0.5 * (sorted_[n / 2 - 1] + sorted_[n / 2]);
}

// Leaves out zombies that are dead or striking, so the count drops as the crowd reaches its
// targets.
int PeerLevel::walking() const {
  int n = 0;
  for (const auto& z : LevelManager::instance->totalZombies)
    if (z && z->activeInHierarchy())
      if (auto* zc = z->GetComponent<ZombieController>(); zc && !zc->dead && !zc->isHitting) ++n;
  return n;
}

int PeerLevel::agentsInCrowd() const {
  int n = 0;
  for (const auto& z : LevelManager::instance->totalZombies)
    if (z && z->activeInHierarchy())
      if (auto* a = z->GetComponent<NavMeshAgent>(); a && a->isOnNavMesh()) ++n;
  return n;
}

}  // namespace wb::bench
