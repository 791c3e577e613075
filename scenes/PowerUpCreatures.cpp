/*
 * Turns the creature blocks of a level's layout file into scene objects. LoadCreatures reads the
 * file into a CreatureSpec through small readers that throw on a bad shape, and BuildCreatures
 * then places what the spec holds. The templates are recipes: their lambdas build a creature from
 * primitives, add its components, and run when the template is instantiated. Motions are animator
 * controllers built on first use and shared afterwards. BuildAllies looks the power-up manager up
 * by the object name "PowerUps", so BuildPowerUps has to run first for the ninja's place and the
 * dancer to reach it.
 */
#include "scenes/PowerUpCreatures.h"

#include <string>

#include "characters/BullController.h"
#include "characters/Piggy.h"
#include "fx/DestroyOnTime.h"
#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "fx/ParticlePresets.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/ArrowPower.h"
#include "powerups/ArcherPowerUp.h"
#include "powerups/DancerPowerUp.h"
#include "powerups/NinjaPowerUp.h"
#include "powerups/PowerUps.h"
#include "scenes/LevelTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

// Metres from the origin, either way along x and z. A coordinate beyond it is pulled back to the
// bound, while a list that is too long is refused.
constexpr float kMaxCoord = 200;
// The error text in ReadPig spells this number out, so the two change together.
constexpr std::size_t kMaxPigTargets = 16;
constexpr Color kPink{0.95f, 0.62f, 0.7f, 1};
constexpr Color kHide{0.35f, 0.22f, 0.14f, 1};
constexpr Color kHorn{0.92f, 0.88f, 0.78f, 1};
// The error text in ReadArchers spells this number out as well.
constexpr std::size_t kMaxArchers = 8;
constexpr float kMaxStand = 50;        // m: the highest an archer may stand
constexpr float kDancerReach = 1.5f;   // m: a zombie this near her dies
constexpr Color kNinjaCloth{0.12f, 0.12f, 0.16f, 1};
constexpr Color kNinjaBelt{0.8f, 0.1f, 0.12f, 1};
constexpr Color kSkinTone{0.93f, 0.76f, 0.62f, 1};
constexpr Color kSteel{0.85f, 0.87f, 0.92f, 1};
constexpr Color kArcherCloth{0.2f, 0.45f, 0.25f, 1};
constexpr Color kWood{0.55f, 0.36f, 0.18f, 1};
constexpr Color kDancerDress{0.95f, 0.3f, 0.55f, 1};

// The second number is a world z but travels in Vector2's y, so users must put p.y into z. A wrong
// shape throws; a value out of range is clamped: [250, -30] becomes {200, -30}.
Vector2 Point(const Json& v, const char* where) {
  if (!v.is_array() || v.size() != 2) throw std::invalid_argument(std::string(where) + " takes [x, z]");
  return {JsonText::Clamped<float>(v[0], "x", -kMaxCoord, kMaxCoord, where),
          JsonText::Clamped<float>(v[1], "z", -kMaxCoord, kMaxCoord, where)};
}

PigSpec ReadPig(const Json& j) {
  PigSpec p;
  // The struct's own value, 60, goes in as the fallback, so the default is kept in PigSpec alone.
  p.start = JsonText::Clamped<float>(j, "start", 1, 3600, p.start, "pig");
  p.again = JsonText::Clamped<float>(j, "again", 1, 3600, p.again, "pig");
  if (auto it = j.find("targets"); it != j.end()) {
    // One point too many refuses the whole block rather than cutting the list. Leaving targets out
    // is fine and gives an empty list.
    if (!it->is_array() || it->size() > kMaxPigTargets)
      throw std::invalid_argument("pig targets: a list of at most 16 points");
    for (const Json& t : *it) p.targets.push_back(Point(t, "pig target"));
  }
  return p;
}

BullSpec ReadBull(const Json& j) {
  BullSpec b;
  auto it = j.find("at");
  // The place has no sensible default, so a bull without one is refused; a missing yaw reads as 0.
  if (it == j.end()) throw std::invalid_argument("bull needs its place, at");
  b.at = Point(*it, "bull at");
  b.yaw = JsonText::Clamped<float>(j, "yaw", -360, 360, 0, "bull");
  return b;
}

// Shared by the ninja and the dancer, who stand on the ground: [4, -7] becomes (4, 0, -7). The
// where text names the block in the error messages.
AllySpot ReadSpot(const Json& j, const char* where) {
  AllySpot spot;
  auto it = j.find("at");
  if (it == j.end()) throw std::invalid_argument(std::string(where) + " needs its place, at");
  const Vector2 p = Point(*it, where);
  spot.at = {p.x, 0, p.y};
  spot.yaw = JsonText::Clamped<float>(j, "yaw", -360, 360, 0, where);
  return spot;
}

std::vector<AllySpot> ReadArchers(const Json& j) {
  auto it = j.find("row");
  // An empty row counts as an error too, so a block that loads has at least one archer.
  if (it == j.end() || !it->is_array() || it->empty() || it->size() > kMaxArchers)
    throw std::invalid_argument("archers row: a list of 1 to 8 places");
  // One heading serves the whole row; it is copied into each place.
  const float yaw = JsonText::Clamped<float>(j, "yaw", -360, 360, 0, "archers");
  std::vector<AllySpot> row;
  for (const Json& v : *it) {
    // Three numbers here, unlike Point, because an archer may stand on a wall. One bad place
    // throws and drops the whole row, since the list built so far is local.
    if (!v.is_array() || v.size() != 3) throw std::invalid_argument("an archer's place takes [x, y, z]");
    row.push_back({{JsonText::Clamped<float>(v[0], "x", -kMaxCoord, kMaxCoord, "archer"),
                    JsonText::Clamped<float>(v[1], "y", 0, kMaxStand, "archer"),
                    JsonText::Clamped<float>(v[2], "z", -kMaxCoord, kMaxCoord, "archer")},
                   yaw});
  }
  return row;
}

// The settings come by value and the lambda keeps its own copy, so recolouring them leaves the
// caller's preset alone. The name is kept as a bare pointer: pass a literal or something that
// outlives the template.
Template Burst(const char* name, ParticleSettings s, const Color& c) {
  s.startColor = c;
  return {name, [name, s] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = s;
            go->AddComponent<DestroyOnTime>();
            return go;
          }};
}

// Only radius and speed differ between the animals. The agent is returned so that the caller can
// hand it to the creature's controller.
NavMeshAgent* Agent(GameObject* go, float radius, float speed) {
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->radius = radius;
  agent->height = 1;
  agent->speed = speed;
  agent->acceleration = 12;
  agent->angularSpeed = 360;
  return agent;
}

// The static is filled on the first call, so the bulls share one controller and a change to it
// reaches them all. It has no transitions: nothing in it moves a bull from one state to another.
AnimatorControllerPtr BullMotions() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>("bull");
    c->AddState("Bull_EatLoop", {.length = 3});
    c->AddState("Bull_Run", {.length = 0.8f});
    c->AddState("Bull_AngryRun", {.length = 0.6f});
    // Four hooves a stride.
    for (const char* run : {"Bull_Run", "Bull_AngryRun"}) {
      // Event times are fractions of the state's length, not seconds. Steps 0.25 apart keep the
      // gait even across the loop: one hoof every 0.2 s in the 0.8 s run, every 0.15 s in the 0.6
      // s angry run.
      c->AddEvent(run, "WalkSound1", 0.1f);
      c->AddEvent(run, "WalkSound2", 0.35f);
      c->AddEvent(run, "WalkSound3", 0.6f);
      c->AddEvent(run, "WalkSound4", 0.85f);
    }
    return c;
  }();
  return shared;
}


// A jointed figure of primitives, 1.75 m, facing +z, with the limbs the
// procedural poses move (each limb turns about its shoulder or hip).
struct FigureLook {
  // Legs have a colour of their own so that the dancer can show skin below her skirt; the ninja
  // simply repeats his cloth.
  Color skin, clothes, legs;
};
// The pivot names are a contract: the templates below look up "Chest", "Chest/Head", "Chest/ArmL"
// and "Chest/ArmR" to attach belt, mask, bow and sword. Renaming one here makes that piece vanish
// without an error, because a failed lookup is skipped.
GameObject* Figure(const char* name, Transform* parent, const FigureLook& look) {
  GameObject* root = GameObject::Create(name, parent);
  Transform* r = root->transform();
  // An empty object at the joint. The visible part hangs from it with an offset, so turning the
  // pivot swings the limb from its end and not about its middle.
  auto pivot = [](const char* n, Transform* p, const Vector3& at) {
    GameObject* go = GameObject::Create(n, p);
    go->transform()->SetLocalPosition(at);
    return go->transform();
  };
  // The chest turns at hip height and carries head and arms. The legs hang from the root instead,
  // so a leaning chest leaves them where they are.
  Transform* chest = pivot("Chest", r, {0, 0.95f, 0});
  Part("Torso", chest, PrimitiveType::Box, {0, 0.3f, 0}, {0.44f, 0.6f, 0.26f}, look.clothes);
  Transform* head = pivot("Head", chest, {0, 0.62f, 0});
  Part("Face", head, PrimitiveType::Sphere, {0, 0.14f, 0}, Vector3(0.3f), look.skin);
  // Side -1 is the left: ArmL lands at x -0.29 and LegL at x -0.12, with the right limbs mirrored.
  for (int side : {-1, 1}) {
    Transform* arm = pivot(side < 0 ? "ArmL" : "ArmR", chest, {0.29f * static_cast<float>(side), 0.54f, 0});
    Part("Sleeve", arm, PrimitiveType::Capsule, {0, -0.27f, 0}, {0.13f, 0.28f, 0.13f}, look.clothes);
    Part("Hand", arm, PrimitiveType::Sphere, {0, -0.56f, 0}, Vector3(0.11f), look.skin);
    Transform* leg = pivot(side < 0 ? "LegL" : "LegR", r, {0.12f * static_cast<float>(side), 0.95f, 0});
    Part("Thigh", leg, PrimitiveType::Capsule, {0, -0.46f, 0}, {0.16f, 0.46f, 0.16f}, look.legs);
  }
  return root;
}

AnimatorControllerPtr NinjaMotions() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>("ninja");
    c->AddState("Idle", {.length = 1.6f, .pose = PoseStyle::Idle});
    c->AddState("Run", {.length = 0.5f, .pose = PoseStyle::Run});
    c->AddState("1hsword", {.length = 0.5f, .loop = false, .pose = PoseStyle::Sword});
    c->AddState("BackFlip", {.loop = false, .pose = PoseStyle::Cheer, .motion = MotionLibrary::Make("BackFlip")});
    // In a 0.5 s stroke the swing comes at 0.1 s and the kill at 0.275 s, so the blade is moving
    // before the blow lands.
    c->AddEvent("1hsword", "SwingSword", 0.2f);
    c->AddEvent("1hsword", "KillEnemie", 0.55f);
    // At 1 the event waits for the very end of the flip, so the ninja does not vanish in mid-air.
    c->AddEvent("BackFlip", "DisAppear", 1);
    return c;
  }();
  return shared;
}

AnimatorControllerPtr ArcherMotions() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>("archer");
    // The one input of this controller; both transitions below read it by this name.
    c->AddBool("target");
    c->AddState("Idle", {.length = 2, .pose = PoseStyle::Idle});
    c->AddState("Shoot", {.length = 1.4f, .pose = PoseStyle::Aim});
    // Nock early in the draw, loose near its end.
    c->AddEvent("Shoot", "Recharge", 0.1f);
    c->AddEvent("Shoot", "Shoot", 0.8f);
    c->AddTransition("Idle", "Shoot", {{"target", CondOp::True}});
    // Leaving waits for 0.95 of the 1.4 s shot, 1.33 s, which is after the loose at 1.12 s. An
    // archer who loses the target in mid-draw still finishes that shot. An exit time below 0.8
    // could drop the arrow.
    c->AddTransition("Shoot", "Idle", {{"target", CondOp::False}}, {.exitTime = 0.95f});
    return c;
  }();
  return shared;
}

AnimatorControllerPtr DancerMotions() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>("dancer");
    c->AddState("Dance", {.length = 1.1f, .pose = PoseStyle::Dance});
    return c;
  }();
  return shared;
}

// Like Burst, but it keeps the preset's colours, sets its own lifetime in seconds and may carry a
// sound. Both name and sound are kept as bare pointers, so they must outlive the template.
Template Effect(const char* name, ParticleSettings s, float life, const char* sound = nullptr) {
  return {name, [name, s, life, sound] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = s;
            // Without a sound no source is added. With one, playOnAwake keeps its default, unlike
            // the creatures' sources, which are told to wait.
            if (sound) {
              auto* a = go->AddComponent<AudioSource>();
              a->clip = GameSounds::Get(sound);
              a->spatialBlend = 1;
            }
            // The sound source sits on the same object, so life has to cover the clip as well as
            // the particles.
            go->AddComponent<DestroyOnTime>()->time = life;
            return go;
          }};
}

Template AllyBlast() { return Effect("AllyBlast", ParticlePresets::Explosion(), 2.5f, "explosion"); }
Template AllyLight() { return Effect("AllyLight", ParticlePresets::LightColumn(), 2.5f, "powerup"); }

// The archers' arrow: a real body that falls under gravity; queries look
// through it, so the player's aim never stops on it.
Template PowerArrowTemplate() {
  return {"PowerArrow", [] {
            GameObject* go = GameObject::Create("PowerArrow");
            go->SetLayer(Layers::IgnoreRaycast);
            // A cylinder stands along its own y; the quarter turn about x lays it along z, the way
            // the arrow points and where the tip sits.
            Part("Shaft", go->transform(), PrimitiveType::Cylinder, {0, 0, 0}, {0.03f, 0.4f, 0.03f}, kWood, {90, 0, 0});
            Part("Tip", go->transform(), PrimitiveType::Sphere, {0, 0, 0.42f}, Vector3(0.06f), kSteel);
            // Wider than the shaft: the zombie walks on while the arrow flies,
            // and a near miss of a body still counts.
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({0.6f, 0.5f, 0.85f});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetMass(0.05f);
            // A small fast body can jump past a target between two physics steps; continuous
            // detection tests the path in between.
            body->SetContinuousDetection(true);
            go->AddComponent<ArrowPower>()->rigid = body;
            return go;
          }};
}

}  // namespace

CreatureSpec LoadCreatures(const std::filesystem::path& layoutFile) {
  CreatureSpec spec;
  std::string text, error;
  Json j;
  // A file that cannot be read or parsed, or whose top level is not an object, gives an empty
  // spec: the level simply has no extra creatures.
  if (!JsonText::ReadText(layoutFile, text, &error) || !JsonText::Parse(text, j, &error) || !j.is_object()) return spec;
  for (const std::string key : {"pig", "bull", "ninja", "archers", "dancer"}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    // The try sits inside the loop so that a bad block costs only itself. Each reader returns a
    // finished value before it is assigned, so a throw leaves that field empty, not half filled.
    try {
      if (!it->is_object()) throw std::invalid_argument("not an object");
      if (key == "pig")
        spec.pig = ReadPig(*it);
      else if (key == "bull")
        spec.bull = ReadBull(*it);
      else if (key == "ninja")
        spec.ninja = ReadSpot(*it, "ninja");
      else if (key == "dancer")
        spec.dancer = ReadSpot(*it, "dancer");
      else
        spec.archers = ReadArchers(*it);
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
            // Odd legs go to the right, the first two to the front: 0 is front left, 1 front
            // right, 2 back left, 3 back right.
            for (int i = 0; i < 4; ++i)
              Part("Leg" + std::to_string(i), go->transform(), PrimitiveType::Box,
                   {i % 2 ? 0.16f : -0.16f, 0.15f, i < 2 ? 0.22f : -0.22f}, {0.1f, 0.3f, 0.1f}, kPink);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.5f, 0.1f});
            box->SetSize({0.8f, 0.9f, 1.3f});  // a little over its body: a small target far out
            // A trigger reports contact without pushing anything.
            box->SetIsTrigger(true);
            go->AddComponent<AudioSource>()->playOnAwake = false;
            auto* pig = go->AddComponent<Piggy>();
            pig->agent = Agent(go, 0.3f, 3.2f);
            // This stores a recipe; no puff exists until the template is instantiated.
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
            // Opposite turns of 60 degrees about z lean the horns outward, away from each other.
            Part("HornL", t, PrimitiveType::Capsule, {-0.35f, 1.45f, 1.15f}, {0.1f, 0.22f, 0.1f}, kHorn, {0, 0, 60});
            Part("HornR", t, PrimitiveType::Capsule, {0.35f, 1.45f, 1.15f}, {0.1f, 0.22f, 0.1f}, kHorn, {0, 0, -60});
            for (int i = 0; i < 4; ++i)
              Part("Leg" + std::to_string(i), t, PrimitiveType::Box, {i % 2 ? 0.3f : -0.3f, 0.3f, i < 2 ? 0.65f : -0.65f},
                   {0.18f, 0.6f, 0.18f}, kHide);
            auto* box = go->AddComponent<BoxCollider>();
            // Along z the box runs from -1 to 1.4, exactly to the front of the head (1.1 + 0.3).
            // It starts 0.3 m up, leaving out the lower half of the legs.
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


Template NinjaTemplate() {
  return {"Ninja", [] {
            GameObject* go = GameObject::Create("Ninja");
            GameObject* body = Figure("Body", go->transform(), {kSkinTone, kNinjaCloth, kNinjaCloth});
            if (Transform* chest = body->transform()->Find("Chest"))
              Part("Belt", chest, PrimitiveType::Box, {0, 0.04f, 0}, {0.46f, 0.08f, 0.28f}, kNinjaBelt);
            if (Transform* head = body->transform()->Find("Chest/Head"))
              Part("Mask", head, PrimitiveType::Box, {0, 0.12f, 0.1f}, {0.32f, 0.1f, 0.14f}, kNinjaCloth);
            // Hung from the arm's pivot, the sword swings with the arm. Its 0.9 m blade is centred
            // 0.45 m ahead, so it starts at the hand.
            if (Transform* arm = body->transform()->Find("Chest/ArmR"))
              Part("Sword", arm, PrimitiveType::Box, {0, -0.6f, 0.45f}, {0.04f, 0.05f, 0.9f}, kSteel);
            body->AddComponent<Animator>()->SetController(NinjaMotions());
            body->AddComponent<ProceduralPose>();
            auto* a = go->AddComponent<AudioSource>();
            a->playOnAwake = false;
            a->spatialBlend = 1;
            auto* ninja = go->AddComponent<NinjaPowerUp>();
            // The puff has no sound of its own; the two smoke_puff clips below are given to the
            // ninja instead.
            ninja->smoke = Effect("NinjaSmoke", ParticlePresets::Puff(), 2);
            ninja->attack = GameSounds::Get("sword_swing");
            ninja->jump = GameSounds::Get("sword_swing");  // the rush of air of the leap
            ninja->disapear = GameSounds::Get("smoke_puff");
            ninja->enter = GameSounds::Get("smoke_puff");
            return go;
          }};
}

Template ArcherTemplate() {
  return {"Archer", [] {
            GameObject* go = GameObject::Create("Archer");
            go->SetTag("TheArchers");
            GameObject* body = Figure("Body", go->transform(), {kSkinTone, kArcherCloth, kWood});
            // The bow lies along z while the arm hangs, so it stands upright once the arm is
            // raised forward to aim.
            if (Transform* arm = body->transform()->Find("Chest/ArmL"))
              Part("Bow", arm, PrimitiveType::Capsule, {0, -0.55f, 0.05f}, {0.04f, 0.5f, 0.04f}, kWood, {90, 0, 0});
            // The holder belongs to the root, not to an arm, so the pose does not move it. It sits
            // about shoulder height, 0.55 m in front.
            GameObject* hand = GameObject::Create("ArrowHolder", go->transform());
            hand->transform()->SetLocalPosition({0.1f, 1.45f, 0.55f});
            // Left at the root's origin, the archer's feet, while the blast is centred 1 m up.
            GameObject* column = GameObject::Create("ColumnPos", go->transform());
            GameObject* blast = GameObject::Create("ExplosionPos", go->transform());
            blast->transform()->SetLocalPosition({0, 1, 0});
            go->AddComponent<Animator>()->SetController(ArcherMotions());
            go->AddComponent<ProceduralPose>();
            auto* a = go->AddComponent<AudioSource>();
            a->playOnAwake = false;
            a->spatialBlend = 1;
            auto* archer = go->AddComponent<ArcherPowerUp>();
            archer->body = body;
            archer->arrowHolder = hand;
            archer->arrow = PowerArrowTemplate();
            archer->columnpos = column;
            archer->expPos = blast;
            archer->column = AllyLight();
            archer->explosion = AllyBlast();
            archer->shoot = GameSounds::Get("bow_release");
            archer->aim = GameSounds::Get("bow_draw");
            return go;
          }};
}

Template DancerTemplate() {
  return {"Dancer", [] {
            GameObject* go = GameObject::Create("Dancer");
            go->SetTag("TheBeauty");
            // The layer covers the reach sphere on this object, so aiming queries pass through it
            // as they do through the arrows.
            go->SetLayer(Layers::IgnoreRaycast);
            GameObject* body = Figure("Body", go->transform(), {kSkinTone, kDancerDress, kSkinTone});
            if (Transform* chest = body->transform()->Find("Chest"))
              Part("Skirt", chest, PrimitiveType::Cylinder, {0, -0.1f, 0}, {0.7f, 0.22f, 0.7f}, kDancerDress);
            body->AddComponent<Animator>()->SetController(DancerMotions());
            body->AddComponent<ProceduralPose>();
            auto* reach = go->AddComponent<SphereCollider>();
            reach->SetCenter({0, 1, 0});
            // The sphere is centred 1 m up, so it is narrower at the ground: the square root of
            // 1.5² - 1² gives about 1.12 m there, and the full 1.5 m at the height of its centre.
            reach->SetRadius(kDancerReach);
            reach->SetIsTrigger(true);
            GameObject* blast = GameObject::Create("ExplosionPos", go->transform());
            blast->transform()->SetLocalPosition({0, 1, 0});
            auto* dancer = go->AddComponent<DancerPowerUp>();
            dancer->body = body;
            dancer->light = AllyLight();
            dancer->explosion = AllyBlast();
            // Her own object serves as the light's place, so it needs no marker.
            dancer->columnPos = go;
            dancer->explosionPos = blast;
            return go;
          }};
}

// The archers stand in the scene (the manager finds them by their tag and
// switches them off); the dancer is handed to the manager already switched
// off, so her arrival never runs at load.
static void BuildAllies(const CreatureSpec& spec) {
  GameObject* managerObject = GameObject::Find("PowerUps");
  PowerUps* manager = managerObject ? managerObject->GetComponent<PowerUps>() : nullptr;
  // Only the place is made here; the ninja himself comes from the manager's summons table. Without
  // a manager the marker would have no user.
  if (spec.ninja && manager) {
    GameObject* spot = GameObject::Create("NinjaPosition");
    spot->transform()->SetPosition(spec.ninja->at);
    spot->transform()->SetRotation(Quat::Euler(0, spec.ninja->yaw, 0));
    manager->ninjaPosition = spot;
  }
  Template archer = ArcherTemplate();
  for (const AllySpot& a : spec.archers) Instantiate(archer, a.at, Quat::Euler(0, a.yaw, 0));
  if (spec.dancer) {
    GameObject* dancer = Instantiate(DancerTemplate(), spec.dancer->at, Quat::Euler(0, spec.dancer->yaw, 0));
    dancer->SetActive(false);
    if (manager) manager->theBeauty = dancer;
  }
}

// A null level skips the pig alone; the bull and the allies are still built.
void BuildCreatures(LevelManager* level, const CreatureSpec& spec) {
  if (spec.pig && level) {
    // No pig is spawned here: the level receives the recipe and its two delays. The bull below is
    // placed at once.
    level->pig = PigTemplate();
    level->pig_startTimeToInstantiate = spec.pig->start;
    level->pig_timeIfPigDeath = spec.pig->again;
    int i = 0;
    for (const Vector2& p : spec.pig->targets) {
      GameObject* mark = GameObject::Create("PigTarget" + std::to_string(i++));
      mark->SetTag("PigTargets");
      // The point's y is a world z, so it goes into the third slot; the marks lie on the ground at
      // height 0.
      mark->transform()->SetPosition({p.x, 0, p.y});
    }
  }
  if (spec.bull) {
    GameObject* bull = Instantiate(BullTemplate(), {spec.bull->at.x, 0, spec.bull->at.y},
                                   Quat::Euler(0, spec.bull->yaw, 0));
    (void)bull;
  }
  BuildAllies(spec);
}

}  // namespace wb
