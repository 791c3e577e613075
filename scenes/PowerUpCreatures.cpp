#include "scenes/PowerUpCreatures.h"

#include <string>

#include "characters/BullController.h"
#include "characters/Piggy.h"
#include "fx/DestroyOnTime.h"
#include "fx/GameSounds.h"
#include "fx/ParticlePresets.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/LevelTemplates.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

constexpr float kMaxCoord = 200;
constexpr std::size_t kMaxPigTargets = 16;
constexpr Color kPink{0.95f, 0.62f, 0.7f, 1};
constexpr Color kHide{0.35f, 0.22f, 0.14f, 1};
constexpr Color kHorn{0.92f, 0.88f, 0.78f, 1};

Vector2 Point(const Json& v, const char* where) {
  if (!v.is_array() || v.size() != 2) throw std::invalid_argument(std::string(where) + " takes [x, z]");
  return {JsonText::Clamped<float>(v[0], "x", -kMaxCoord, kMaxCoord, where),
          JsonText::Clamped<float>(v[1], "z", -kMaxCoord, kMaxCoord, where)};
}

PigSpec ReadPig(const Json& j) {
  PigSpec p;
  p.start = JsonText::Clamped<float>(j, "start", 1, 3600, p.start, "pig");
  p.again = JsonText::Clamped<float>(j, "again", 1, 3600, p.again, "pig");
  if (auto it = j.find("targets"); it != j.end()) {
    if (!it->is_array() || it->size() > kMaxPigTargets)
      throw std::invalid_argument("pig targets: a list of at most 16 points");
    for (const Json& t : *it) p.targets.push_back(Point(t, "pig target"));
  }
  return p;
}

BullSpec ReadBull(const Json& j) {
  BullSpec b;
  auto it = j.find("at");
  if (it == j.end()) throw std::invalid_argument("bull needs its place, at");
  b.at = Point(*it, "bull at");
  b.yaw = JsonText::Clamped<float>(j, "yaw", -360, 360, 0, "bull");
  return b;
}

Template Burst(const char* name, ParticleSettings s, const Color& c) {
  s.startColor = c;
  return {name, [name, s] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = s;
            go->AddComponent<DestroyOnTime>();
            return go;
          }};
}

NavMeshAgent* Agent(GameObject* go, float radius, float speed) {
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->radius = radius;
  agent->height = 1;
  agent->speed = speed;
  agent->acceleration = 12;
  agent->angularSpeed = 360;
  return agent;
}

AnimatorControllerPtr BullMotions() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>("bull");
    c->AddState("Bull_EatLoop", {.length = 3});
    c->AddState("Bull_Run", {.length = 0.8f});
    c->AddState("Bull_AngryRun", {.length = 0.6f});
    // Four hooves a stride.
    for (const char* run : {"Bull_Run", "Bull_AngryRun"}) {
      c->AddEvent(run, "WalkSound1", 0.1f);
      c->AddEvent(run, "WalkSound2", 0.35f);
      c->AddEvent(run, "WalkSound3", 0.6f);
      c->AddEvent(run, "WalkSound4", 0.85f);
    }
    return c;
  }();
  return shared;
}

}  // namespace

CreatureSpec LoadCreatures(const std::filesystem::path& layoutFile) {
  CreatureSpec spec;
  std::string text, error;
  Json j;
  if (!JsonText::ReadText(layoutFile, text, &error) || !JsonText::Parse(text, j, &error) || !j.is_object()) return spec;
  for (const char* key : {"pig", "bull"}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    try {
      if (!it->is_object()) throw std::invalid_argument("not an object");
      if (key[0] == 'p')
        spec.pig = ReadPig(*it);
      else
        spec.bull = ReadBull(*it);
    } catch (const std::exception& e) {
      Log::Warn("level {}: its {} block cannot be used ({}); the level has none", layoutFile.string(), key, e.what());
    }
  }
  return spec;
}

Template PigTemplate() {
  return {"Pig", [] {
            GameObject* go = GameObject::Create("Pig");
            Part("Body", go->transform(), PrimitiveType::Capsule, {0, 0.45f, 0}, {0.55f, 0.4f, 0.55f}, kPink, {90, 0, 0});
            Part("Head", go->transform(), PrimitiveType::Sphere, {0, 0.55f, 0.45f}, Vector3(0.38f), kPink);
            Part("Snout", go->transform(), PrimitiveType::Cylinder, {0, 0.52f, 0.65f}, {0.16f, 0.04f, 0.16f},
                 {0.85f, 0.45f, 0.55f, 1}, {90, 0, 0});
            for (int i = 0; i < 4; ++i)
              Part("Leg" + std::to_string(i), go->transform(), PrimitiveType::Box,
                   {i % 2 ? 0.16f : -0.16f, 0.15f, i < 2 ? 0.22f : -0.22f}, {0.1f, 0.3f, 0.1f}, kPink);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.5f, 0.1f});
            box->SetSize({0.8f, 0.9f, 1.3f});  // a little over its body: a small target far out
            box->SetIsTrigger(true);
            go->AddComponent<AudioSource>()->playOnAwake = false;
            auto* pig = go->AddComponent<Piggy>();
            pig->agent = Agent(go, 0.3f, 3.2f);
            pig->deathEffect = Burst("PigPoof", ParticlePresets::Puff(), kPink);
            pig->floatingText = GoldRewardTemplate();
            pig->dieClip = GameSounds::Get("pig_die");
            pig->laught = {GameSounds::Get("pig_laugh")};
            return go;
          }};
}

Template BullTemplate() {
  return {"Bull", [] {
            GameObject* go = GameObject::Create("Bull");
            Transform* t = go->transform();
            Part("Body", t, PrimitiveType::Box, {0, 1.0f, 0}, {0.9f, 0.8f, 1.8f}, kHide);
            Part("Head", t, PrimitiveType::Box, {0, 1.15f, 1.1f}, {0.55f, 0.5f, 0.6f}, kHide);
            Part("HornL", t, PrimitiveType::Capsule, {-0.35f, 1.45f, 1.15f}, {0.1f, 0.22f, 0.1f}, kHorn, {0, 0, 60});
            Part("HornR", t, PrimitiveType::Capsule, {0.35f, 1.45f, 1.15f}, {0.1f, 0.22f, 0.1f}, kHorn, {0, 0, -60});
            for (int i = 0; i < 4; ++i)
              Part("Leg" + std::to_string(i), t, PrimitiveType::Box, {i % 2 ? 0.3f : -0.3f, 0.3f, i < 2 ? 0.65f : -0.65f},
                   {0.18f, 0.6f, 0.18f}, kHide);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter({0, 1, 0.2f});
            box->SetSize({1, 1.4f, 2.4f});
            box->SetIsTrigger(true);
            go->AddComponent<AudioSource>()->playOnAwake = false;
            go->AddComponent<Animator>()->SetController(BullMotions());
            auto* bull = go->AddComponent<BullController>();
            bull->agent = Agent(go, 0.6f, 2);
            bull->walk = {GameSounds::Get("bull_step")};
            bull->moowling = GameSounds::Get("bull_moo");
            return go;
          }};
}

void BuildCreatures(LevelManager* level, const CreatureSpec& spec) {
  if (spec.pig && level) {
    level->pig = PigTemplate();
    level->pig_startTimeToInstantiate = spec.pig->start;
    level->pig_timeIfPigDeath = spec.pig->again;
    int i = 0;
    for (const Vector2& p : spec.pig->targets) {
      GameObject* mark = GameObject::Create("PigTarget" + std::to_string(i++));
      mark->SetTag("PigTargets");
      mark->transform()->SetPosition({p.x, 0, p.y});
    }
  }
  if (spec.bull) {
    GameObject* bull = Instantiate(BullTemplate(), {spec.bull->at.x, 0, spec.bull->at.y},
                                   Quat::Euler(0, spec.bull->yaw, 0));
    (void)bull;
  }
}

}  // namespace wb
