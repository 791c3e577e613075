/*
 * Builds the physics and chase minigames on top of the shared frame. BuildPhysicsMinigameScene
 * first has BuildMinigameFrame make the ground, the archer, the HUD and the controller, then hands
 * the layout and the controller to one builder picked by kind. That order matters, because the
 * builders look up the bow and the score component that the frame has made. Objects needed during
 * play are passed on as templates, whose lambdas build a new object when called and carry copies
 * of the numbers they need. Registration keeps only file paths, so a layout is read when its scene
 * is built.
 */
#include "scenes/MinigamePhysicsScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "minigames/BallonMinigameManager.h"
#include "minigames/BasketArea.h"
#include "minigames/MiniGameBasket.h"
#include "minigames/ZombieBasket.h"
#include "minigames/BowlingManager.h"
#include "minigames/FlappyCollider.h"
#include "minigames/FlappyDoggeManager.h"
#include "minigames/FlappyZombie.h"
#include "minigames/FlappyZombieObjects.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGamePig.h"
#include "minigames/ZombieBowling.h"
#include "minigames/CannonLevel.h"
#include "minigames/CannonZombie.h"
#include "minigames/MinigameConversionManager.h"
#include "minigames/MinigameQueen.h"
#include "minigames/MinigameQueenManager.h"
#include "minigames/MinigameZombieConversion.h"
#include "minigames/ZombieWindmill.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "fx/GameSounds.h"
#include "player/ShootArrow.h"
#include "profile/GameData.h"
#include "scenes/LevelTemplates.h"
#include "scenes/MinigameScenes.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

constexpr Color kZombieSkin{0.35f, 0.85f, 0.25f, 1};
// The builders index this with i % 3, with a fixed entry, or with a loop up to three, so it must
// keep at least three colours.
constexpr Color kRags[] = {{0.45f, 0.2f, 0.55f, 1}, {0.8f, 0.3f, 0.15f, 1}, {0.2f, 0.35f, 0.7f, 1}};

// A zombie of boxes and a ball standing on y = 0, facing the archer (-z).
GameObject* ZombieLook(const std::string& name, Transform* parent, const Color& rags) {
  // The origin is between the feet, so callers can put the object straight on the ground at y = 0.
  // Only the look is built here: each caller adds its own collider, and a body where it needs one.
  // The usual box, 1.8 high and centred at 0.9, runs from the feet to just above the head.
  GameObject* go = GameObject::Create(name, parent);
  Transform* t = go->transform();
  Part("Body", t, PrimitiveType::Box, {0, 0.75f, 0}, {0.7f, 0.9f, 0.4f}, rags);
  Part("Legs", t, PrimitiveType::Box, {0, 0.2f, 0}, {0.55f, 0.4f, 0.35f}, {0.3f, 0.25f, 0.2f, 1});
  Part("Head", t, PrimitiveType::Sphere, {0, 1.45f, 0}, Vector3(0.55f), kZombieSkin);
  Part("ArmL", t, PrimitiveType::Box, {-0.25f, 1.05f, -0.35f}, {0.15f, 0.15f, 0.7f}, kZombieSkin);
  Part("ArmR", t, PrimitiveType::Box, {0.25f, 1.05f, -0.35f}, {0.15f, 0.15f, 0.7f}, kZombieSkin);
  return go;
}

// Sets the quiver for the whole round. It searches the scene for the bow, so it must run after the
// frame has built the archer; with no bow it does nothing. The label is rewritten here because the
// frame has already filled it with the bow's earlier count.
void SetArrows(int arrows) {
  auto* bow = FindObjectOfType<ShootArrow>();
  if (!bow) return;
  bow->arrows = arrows;
  bow->canRecharge = false;  // the quiver is the whole game
  if (bow->arrowText) bow->arrowText->text = std::to_string(arrows);
}

// --- Bowling -----------------------------------------------------------------

void Bowling(const PhysicsMinigameLayout& l, MiniGameManager* game) {
  // It pays by pins and arrows, not by a score.
  if (auto* score = game->GetComponent<BallonMinigameManager>()) score->SetEnabled(false);
  // The gallery's general target count serves as the number of pins, and the manager starts with
  // both of its counters at that number.
  const int pins = l.base.targets;
  auto* manager = game->gameObject()->AddComponent<BowlingManager>();
  manager->targets = manager->initTargets = pins;
  const Template gone = ExplosionTemplate();
  const AudioClipPtr growl = GameSounds::Get("zombie_groan_1");
  // Rows of 1, 2, 3 ... from the head pin back, as pins stand.
  int placed = 0;
  // Both loops stop on the same count, so the last row may be incomplete. Ten pins give rows of 1,
  // 2, 3 and 4; twelve give those four rows and then two pins of a fifth, standing at its left end
  // because x is worked out for a full row.
  for (int row = 0; placed < pins; ++row)
    for (int k = 0; k <= row && placed < pins; ++k, ++placed) {
      // Centres a row on the head pin: in row 2 the three pins stand at -1, 0 and +1 times the
      // spacing.
      const float x = l.base.centre.x + (static_cast<float>(k) - 0.5f * static_cast<float>(row)) * l.pinSpacing;
      // 0.87 is close to the height of an equilateral triangle with side 1 (0.866), so a pin is
      // about as far from its neighbours in the next row as from those in its own.
      const float z = l.base.centre.z + static_cast<float>(row) * l.pinSpacing * 0.87f;
      GameObject* pin = GameObject::Create("Pin" + std::to_string(placed));
      pin->transform()->SetPosition({x, 0, z});
      pin->transform()->SetEulerAngles({0, 180, 0});
      auto* box = pin->AddComponent<BoxCollider>();
      box->SetCenter({0, 0.9f, 0});
      box->SetSize({0.7f, 1.8f, 0.5f});
      auto* body = pin->AddComponent<Rigidbody>();
      body->SetMass(20);
      auto* source = pin->AddComponent<AudioSource>();
      source->playOnAwake = false;
      auto* zombie = pin->AddComponent<ZombieBowling>();
      // The three looks share one spot under the pin and differ only in the colour of their rags.
      // The collider and the body belong to the pin itself, so they do not depend on which look is
      // shown.
      for (int a = 0; a < 3; ++a) zombie->aspects.emplace_back(ZombieLook("Look" + std::to_string(a), pin->transform(), kRags[a]));
      zombie->disappear = gone;
      zombie->growl = growl;
      zombie->source = source;
      zombie->body = body;
    }
  SetArrows(l.arrows);
}

// --- Basket ------------------------------------------------------------------

constexpr Color kCrate{0.55f, 0.38f, 0.24f, 1};

// The scale sizes both the picture and the collider, which keeps its default size, so the two
// cannot drift apart. The position is the middle of the block, not its foot, which is why callers
// add half the height.
void Wall(const std::string& name, const Vector3& centre, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(centre);
  go->transform()->SetLocalScale(size);
  go->AddComponent<BoxCollider>();
  Look(go, PrimitiveType::Box, kCrate);
}

// The drag is captured by value, so the template stays valid after the layout it came from is
// gone. Every call of the lambda makes a separate zombie with its own body and sound source.
Template BasketZombie(float drag) {
  return {"BasketZombie", [drag] {
            GameObject* go = GameObject::Create("BasketZombie");
            ZombieLook("Look", go->transform(), kRags[0]);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.9f, 0});
            box->SetSize({0.7f, 1.8f, 0.5f});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetMass(20);
            body->SetDrag(drag);
            auto* source = go->AddComponent<AudioSource>();
            source->playOnAwake = false;
            auto* z = go->AddComponent<ZombieBasket>();
            z->growl = GameSounds::Get("zombie_groan_2");
            z->source = source;
            z->body = body;
            return go;
          }};
}

void Basket(const PhysicsMinigameLayout& l, MiniGameManager* game) {
  // The stars are the baskets made, not a score.
  if (auto* score = game->GetComponent<BallonMinigameManager>()) score->SetEnabled(false);
  // An open crate: four walls on the ground, a trigger filling its inside.
  const Vector3 c = l.basketCentre, s = l.basketSize;
  // The front and back walls are longer by one thickness to close the corners. With a width of 4
  // the side walls are centred at -2 and +2 and their outer faces lie at 2.15, exactly where the
  // 4.3 wide front wall ends.
  constexpr float kThick = 0.3f;
  Wall("CrateFront", {c.x, c.y + s.y * 0.5f, c.z - s.z * 0.5f}, {s.x + kThick, s.y, kThick});
  Wall("CrateBack", {c.x, c.y + s.y * 0.5f, c.z + s.z * 0.5f}, {s.x + kThick, s.y, kThick});
  Wall("CrateLeft", {c.x - s.x * 0.5f, c.y + s.y * 0.5f, c.z}, {kThick, s.y, s.z});
  Wall("CrateRight", {c.x + s.x * 0.5f, c.y + s.y * 0.5f, c.z}, {kThick, s.y, s.z});
  GameObject* inside = GameObject::Create("BasketArea");
  inside->transform()->SetPosition({c.x, c.y + s.y * 0.5f, c.z});
  auto* trigger = inside->AddComponent<BoxCollider>();
  // Takes half a wall's thickness off each side, so the trigger ends at the inner faces of the
  // walls: a width of 4 leaves 3.7. This stays positive only while the basket is wider and deeper
  // than kThick.
  trigger->SetSize({s.x - kThick, s.y, s.z - kThick});
  // A trigger reports what enters it without blocking it; as a solid box it would close the crate.
  trigger->SetIsTrigger(true);
  auto* area = inside->AddComponent<BasketArea>();
  area->clip = GameSounds::Get("coin");
  area->scoreEffect = GoldRewardTemplate();

  GameObject* courtGo = GameObject::Create("BasketCourt");
  auto* court = courtGo->AddComponent<MiniGameBasket>();
  court->zombie = BasketZombie(l.drag);
  // Only x and z come from the layout. The height is fixed at 0 because the zombie's origin is at
  // its feet.
  court->position = {l.base.centre.x, 0, l.base.centre.z};
  court->rotation = Quat::Euler(0, 180, 0);
  // Called last, once the template, the place and the rotation have been filled in.
  court->Spawn();
  SetArrows(l.arrows);
}

// --- Flappy ------------------------------------------------------------------

constexpr float kLaneZ = 22;
// The upper columns end here and the underside of the ceiling lies here too: it is one unit thick
// and centred half a unit higher. Change the lane's top through this constant so that they keep
// meeting.
constexpr float kLaneTop = 15;
constexpr float kLaneBottom = -12;
constexpr Color kColumn{0.3f, 0.6f, 0.3f, 1};

// Makes a pair of columns with a gap between them. For a centre of 7 and a gap of 6 the gap runs
// from 4 to 10, so the lower column spans -12 to 4 (middle -4, height 16) and the upper one 10 to
// 15 (middle 12.5, height 5). The gap must stay inside the lane, or a column's height would become
// negative; with the highest centre used, 8, that means a gap below 14.
Template FlappyObstacle(float gapCentre, const PhysicsMinigameLayout& l) {
  // Copied out of the layout so that the lambda holds plain numbers. The layout is a local of the
  // scene builder and no longer exists when obstacles are spawned during play.
  const float gap = l.gapSize, velocity = l.obstacleVelocity;
  return {"FlappyObstacle", [gapCentre, gap, velocity] {
            GameObject* go = GameObject::Create("FlappyObstacle");
            const float low = gapCentre - gap * 0.5f, high = gapCentre + gap * 0.5f;
            GameObject* under = Part("Under", go->transform(), PrimitiveType::Box, {0, (kLaneBottom + low) * 0.5f, 0},
                                     {1.5f, low - kLaneBottom, 3}, kColumn);
            under->AddComponent<BoxCollider>();
            GameObject* over = Part("Over", go->transform(), PrimitiveType::Box, {0, (high + kLaneTop) * 0.5f, 0},
                                    {1.5f, kLaneTop - high, 3}, kColumn);
            over->AddComponent<BoxCollider>();
            auto* body = go->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);  // slid by its transform; pushes, is never pushed
            auto* o = go->AddComponent<FlappyZombieObjects>();
            o->velocity = velocity;
            o->gapCentre = gapCentre;
            return go;
          }};
}

// Sets up the flier, the ceiling above it and the spawner at one side, all at the same depth
// kLaneZ so that they can meet. The score component stays enabled here, as it does in Pig and
// Conversion.
void Flappy(const PhysicsMinigameLayout& l, MiniGameManager* /*game*/) {
  GameObject* z = ZombieLook("FlappyZombie", nullptr, kRags[2]);
  z->transform()->SetPosition({0, 8, kLaneZ});
  z->transform()->SetEulerAngles({0, 180, 0});
  auto* box = z->AddComponent<BoxCollider>();
  box->SetCenter({0, 0.9f, 0});
  box->SetSize({0.7f, 1.8f, 0.5f});
  auto* body = z->AddComponent<Rigidbody>();
  body->SetMass(20);
  // Gravity and forces do not move a kinematic body, so the zombie hangs at y = 8 for as long as
  // this flag is set. The constraints below matter once it is cleared.
  body->SetIsKinematic(true);
  // It flies in the lane: only up and down.
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
  auto* f = z->AddComponent<FlappyZombie>();
  f->rigid = body;
  f->upforce = l.upforce;

  GameObject* ceiling = GameObject::Create("FlappyCeiling");
  ceiling->transform()->SetPosition({0, kLaneTop + 0.5f, kLaneZ});
  ceiling->transform()->SetLocalScale({140, 1, 3});
  ceiling->AddComponent<BoxCollider>();
  ceiling->AddComponent<FlappyCollider>();
  Look(ceiling, PrimitiveType::Box, {0.62f, 0.60f, 0.58f, 1});

  GameObject* spawner = GameObject::Create("FlappySpawner");
  // Forty metres to the side of the zombie, which flies at x = 0. The height is 0 because the
  // column heights are worked out from the obstacle's own origin.
  spawner->transform()->SetPosition({-40, 0, kLaneZ});
  auto* s = spawner->AddComponent<FlappyDoggeManager>();
  s->timeToInstantiate = l.timeToInstantiate;
  // Three templates that differ only in the height of the gap. Each one captures its own centre,
  // so the loop variable is not shared between them.
  for (float gapCentre : {6.0f, 7.0f, 8.0f}) s->obstacles.push_back(FlappyObstacle(gapCentre, l));
  SetArrows(l.arrows);
}

// --- Pig ---------------------------------------------------------------------

constexpr Color kPigPink{1, 0.62f, 0.7f, 1};

// Lays out the running points first, because every pig is given the same holder, and then spreads
// the pigs in a line across the middle of the field.
void Pig(const PhysicsMinigameLayout& l, MiniGameManager* /*game*/) {
  const Vector3 c = l.base.centre, h = l.base.halfSize;
  // The points the pigs run between: the holder and its children, over the field.
  GameObject* points = GameObject::Create("PigPoints");
  points->transform()->SetPosition({c.x, 0, c.z});
  constexpr int kPoints = 8;
  for (int i = 0; i < kPoints; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kPoints - 1);
    GameObject* p = GameObject::Create("PigPoint" + std::to_string(i), points->transform());
    // A zigzag that widens from left to right. Point 0 stands at the left edge, 0.4 of the half
    // depth toward the archer; point 7 stands at the right edge, the full half depth away. Odd
    // points lie on the far side and even ones on the near side.
    p->transform()->SetPosition({c.x + (2 * u - 1) * h.x, 0, c.z + ((i % 2) ? h.z : -h.z) * (0.4f + 0.6f * u)});
  }
  const Template blast = ExplosionTemplate();
  const AudioClipPtr laugh = GameSounds::Get("pig_laugh"), die = GameSounds::Get("pig_die");
  for (int i = 0; i < l.base.targets; ++i) {
    // A single pig gets 0.5, the middle of the field, which also avoids dividing by zero. Five
    // pigs stand at -0.8, -0.4, 0, 0.4 and 0.8 of the half width.
    const float u = l.base.targets > 1 ? static_cast<float>(i) / static_cast<float>(l.base.targets - 1) : 0.5f;
    GameObject* go = GameObject::Create("Pig" + std::to_string(i));
    go->transform()->SetPosition({c.x + (2 * u - 1) * h.x * 0.8f, 0, c.z});
    Transform* t = go->transform();
    // The head and the snout lie toward local +z, so +z is the pig's front, whereas the zombies
    // here stretch their arms toward local -z.
    Part("Body", t, PrimitiveType::Sphere, {0, 0.55f, 0}, {0.9f, 0.75f, 1.3f}, kPigPink);
    Part("Head", t, PrimitiveType::Sphere, {0, 0.8f, 0.65f}, Vector3(0.55f), kPigPink);
    Part("Snout", t, PrimitiveType::Cylinder, {0, 0.75f, 0.95f}, {0.25f, 0.08f, 0.25f}, {0.9f, 0.45f, 0.55f, 1},
         {90, 0, 0});
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.4f, 0.4f}) Part("Leg", t, PrimitiveType::Box, {x, 0.15f, z}, {0.15f, 0.3f, 0.15f}, kPigPink);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.6f, 0.1f});
    box->SetSize({1, 1, 1.6f});
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* pig = go->AddComponent<MiniGamePig>();
    pig->pigPoints = points;
    pig->explosion = blast;
    pig->clip = die;
    pig->laught = {laugh};
    pig->source = source;
  }
  SetArrows(l.arrows);
}

// --- Queen -------------------------------------------------------------------

constexpr Color kGown{0.85f, 0.3f, 0.6f, 1};
constexpr Color kGold{1, 0.82f, 0.2f, 1};
constexpr Color kSkin{1, 0.8f, 0.65f, 1};

// The queen carries her escort as children, while the component that holds the escort list sits on
// the controller's object. She starts halfway along her walk: limits of -8 and 12 put her at x =
// 2, and the layout's centre gives only the depth.
void Queen(const PhysicsMinigameLayout& l, MiniGameManager* game) {
  // The stars are the time left, not a score.
  if (auto* score = game->GetComponent<BallonMinigameManager>()) score->SetEnabled(false);
  const Vector3 c = l.base.centre;
  GameObject* queen = GameObject::Create("Queen");
  queen->transform()->SetPosition({0.5f * (l.minX + l.maxX), 0, c.z});
  Transform* t = queen->transform();
  Part("Gown", t, PrimitiveType::Cylinder, {0, 0.6f, 0}, {0.9f, 0.6f, 0.9f}, kGown);
  Part("Body", t, PrimitiveType::Box, {0, 1.4f, 0}, {0.55f, 0.6f, 0.35f}, kGown);
  Part("Head", t, PrimitiveType::Sphere, {0, 1.95f, 0}, Vector3(0.45f), kSkin);
  Part("Crown", t, PrimitiveType::Cylinder, {0, 2.25f, 0}, {0.35f, 0.1f, 0.35f}, kGold);
  auto* box = queen->AddComponent<BoxCollider>();
  box->SetCenter({0, 1.1f, 0});
  box->SetSize({0.9f, 2.3f, 0.9f});
  auto* q = queen->AddComponent<MinigameQueen>();
  q->minX = l.minX;
  q->maxX = l.maxX;
  q->minVel = l.minVel;
  q->maxVel = l.maxVel;
  // Her escort walks about her, a step or two off, and turns with her.
  auto* stars = game->gameObject()->AddComponent<MinigameQueenManager>();
  const Template burst = ExplosionTemplate();
  const int n = l.base.targets;
  for (int i = 0; i < n; ++i) {
    // The half step keeps an even number of escorts clear of the spots straight before and behind
    // her: four stand at 45, 135, 225 and 315 degrees.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // Alternates between 1.9 and 2.4 so that neighbours are not all on one circle. Both are well
    // outside the queen's own box, which reaches 0.45 to each side.
    const float r = 1.9f + 0.5f * static_cast<float>(i % 2);
    GameObject* z = ZombieLook("Escort" + std::to_string(i), t, kRags[i % 3]);
    z->transform()->SetLocalPosition({r * std::sin(a), 0, r * std::cos(a)});
    // The yaw equals the angle of the escort's place, so its local +z points straight away from
    // the queen. It is a local rotation, so it holds whichever way she turns.
    z->transform()->SetLocalRotation(Quat::Euler(0, glm::degrees(a), 0));
    auto* zb = z->AddComponent<BoxCollider>();
    zb->SetCenter({0, 0.9f, 0});
    zb->SetSize({0.7f, 1.8f, 0.5f});
    z->AddComponent<ZombieWindmill>()->burst = burst;
    stars->escort.emplace_back(z);
  }
  SetArrows(l.arrows);
}

// --- Zombie conversion -------------------------------------------------------

constexpr Color kVillager{0.2f, 0.45f, 0.95f, 1};

// Has the same body, legs and head sizes as ZombieLook, so one collider on the character fits both
// looks when they are swapped.
GameObject* HumanLook(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  Transform* t = go->transform();
  Part("Body", t, PrimitiveType::Box, {0, 0.75f, 0}, {0.7f, 0.9f, 0.4f}, kVillager);
  Part("Legs", t, PrimitiveType::Box, {0, 0.2f, 0}, {0.55f, 0.4f, 0.35f}, {0.3f, 0.25f, 0.2f, 1});
  Part("Head", t, PrimitiveType::Sphere, {0, 1.45f, 0}, Vector3(0.55f), kSkin);
  Part("Hat", t, PrimitiveType::Cylinder, {0, 1.8f, 0}, {0.5f, 0.12f, 0.5f}, {0.6f, 0.35f, 0.15f, 1});
  return go;
}

// The states have names but no motion, so code can switch between them by name while the figure
// itself keeps still. Each character gets its own controller.
Animator* ChaseAnimator(GameObject* go) {
  auto c = std::make_shared<AnimatorController>("Idle");
  for (const char* s : {"Idle", "ZombieRun", "Guantazo"}) c->AddState(s, {});
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::move(c));
  return a;
}

}  // namespace

// Needs neither the controller nor the bow, so it can run without the frame. The field and the
// wander points are made before the manager and the characters that use them.
void BuildConversionCrowd(const PhysicsMinigameLayout& l) {
  const Vector3 c = l.base.centre, h = l.base.halfSize;
  // The field they walk: a plane on the grass, fenced so no one leaves it.
  GameObject* field = GameObject::Create("ConversionField");
  field->transform()->SetPosition({c.x, 0, c.z});
  auto* walk = field->AddComponent<NavWalkable>();
  walk->shape = NavWalkable::Shape::Plane;
  // The layout gives half sizes, while the walkable plane takes full ones.
  walk->size = {2 * h.x, 0, 2 * h.z};
  GameObject* points = GameObject::Create("ConversionPoints");
  points->transform()->SetPosition({c.x, 0, c.z});
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      if (i == 1 && k == 1) continue;  // the holder is the middle one
      GameObject* p = GameObject::Create("ConversionPoint", points->transform());
      // The points lie at -0.8, 0 and +0.8 of the half size on each axis, which keeps them off the
      // edge of the walkable plane. With a half width of 10 that is 8 metres to either side.
      p->transform()->SetPosition({c.x + (static_cast<float>(i) - 1) * 0.8f * h.x, 0, c.z + (static_cast<float>(k) - 1) * 0.8f * h.z});
    }
  auto* manager = GameObject::Create("ConversionManager")->AddComponent<MinigameConversionManager>();
  manager->targetHolder = points;
  manager->startZombie = l.startZombie;
  const Template turned = ExplosionTemplate();
  const AudioClipPtr human = GameSounds::Get("peasant_cry"), zombie = GameSounds::Get("zombie_cry_1");
  const int n = l.base.targets;
  // As near to a square as the count allows: ten characters give 4 columns and so rows of 4, 4 and
  // 2.
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, col = i % columns;
    const float u = columns > 1 ? static_cast<float>(col) / static_cast<float>(columns - 1) : 0.5f;
    // Divides by the index of the last row, (n - 1) / columns. For ten characters in 4 columns
    // that is 2, so the rows lie at 0, 0.5 and 1. With a single row the index would be 0, hence
    // the test and the middle value.
    const float v = n > columns ? static_cast<float>(row) / static_cast<float>((n - 1) / columns) : 0.5f;
    GameObject* go = GameObject::Create("Character" + std::to_string(i));
    go->transform()->SetPosition({c.x + (2 * u - 1) * 0.7f * h.x, 0, c.z + (2 * v - 1) * 0.7f * h.z});
    go->transform()->SetEulerAngles({0, 180, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.9f, 0});
    box->SetSize({0.7f, 1.8f, 0.5f});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->acceleration = 20;
    agent->angularSpeed = 540;
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* ch = go->AddComponent<MinigameZombieConversion>();
    ch->agent = agent;
    ch->aspects[0] = HumanLook("HumanLook", go->transform());
    ch->aspects[1] = ZombieLook("ZombieLook", go->transform(), kRags[i % 3]);
    // Index 0 is the human and index 1 the zombie. Only one may show at a time, and every
    // character starts out looking human.
    ch->aspects[1]->SetActive(false);
    ch->animator = ChaseAnimator(go);
    ch->conversionEffect = turned;
    ch->zombieDeathEffect = turned;
    ch->screamHuman = human;
    ch->screamZombie = zombie;
    ch->source = source;
  }
}

namespace {

void Conversion(const PhysicsMinigameLayout& l, MiniGameManager* /*game*/) {
  BuildConversionCrowd(l);
  SetArrows(l.arrows);
}

// --- Cannon ------------------------------------------------------------------

constexpr Color kIron{0.22f, 0.22f, 0.25f, 1};

// The look is lowered by 0.9, half its height, so the object's origin is the middle of the body
// and not the feet. The collider therefore needs no offset, and the zombie turns about its middle
// when it tumbles.
Template CannonZombieTemplate() {
  return {"CannonZombie", [] {
            GameObject* go = GameObject::Create("CannonZombie");
            go->transform()->SetLocalScale(Vector3(0.0f));  // it grows into the barrel's mouth
            ZombieLook("Look", go->transform(), kRags[1])->transform()->SetLocalPosition({0, -0.9f, 0});
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({0.7f, 1.8f, 0.5f});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetMass(20);
            auto* z = go->AddComponent<CannonZombie>();
            z->rigid = body;
            z->explosion = ExplosionTemplate();
            return go;
          }};
}

void Cannon(const PhysicsMinigameLayout& l, MiniGameManager* game) {
  // Its stars are the zombies shot in flight, not a score.
  if (auto* score = game->GetComponent<BallonMinigameManager>()) score->SetEnabled(false);
  const Vector3 c = l.base.centre;
  const float tilt = l.cannonTilt;
  // The cannon stands at the left edge of the target box, on the ground, so its shots cross the
  // archer's view toward +x.
  const Vector3 base{c.x - l.base.halfSize.x, 0, c.z};
  Part("CannonCarriage", nullptr, PrimitiveType::Box, base + Vector3(0, 0.5f, 0), {2.2f, 0.6f, 1.4f}, {0.45f, 0.3f, 0.18f, 1});
  for (float z : {-0.8f, 0.8f})
    Part("CannonWheel", nullptr, PrimitiveType::Cylinder, base + Vector3(0, 0.6f, z), {1.2f, 0.15f, 1.2f}, {0.35f, 0.22f, 0.12f, 1},
         {90, 0, 0});
  // The barrel's minus-up axis points along the shot: tilted `tilt` above +x.
  GameObject* cannon = GameObject::Create("Cannon");
  cannon->transform()->SetPosition(base + Vector3(0, 1.2f, 0));
  // Turning local -y by 90 + tilt about z gives (cos tilt, sin tilt). A tilt of 30 points the
  // barrel along (0.87, 0.5), the same direction that is worked out again below to place the
  // mouth.
  cannon->transform()->SetEulerAngles({0, 0, 90 + tilt});
  Part("Barrel", cannon->transform(), PrimitiveType::Cylinder, {0, -0.9f, 0}, {0.9f, 1.1f, 0.9f}, kIron);
  Part("Muzzle", cannon->transform(), PrimitiveType::Cylinder, {0, -1.95f, 0}, {1.1f, 0.12f, 1.1f}, kIron);
  const Vector3 along{std::cos(glm::radians(tilt)), std::sin(glm::radians(tilt)), 0};
  GameObject* mouth = GameObject::Create("CannonMouth");
  // Placed 2.6 from the pivot, past the muzzle ring at 1.95, so that the zombie starts in front of
  // the barrel and not inside it. The mouth is a separate object without the tilt, so its own
  // rotation does not give the direction of the shot.
  mouth->transform()->SetPosition(cannon->transform()->position() + along * 2.6f);
  mouth->transform()->SetEulerAngles({0, 180, 0});
  auto* gun = cannon->AddComponent<CannonLevel>();
  gun->zombie = CannonZombieTemplate();
  gun->zombieInit = mouth;
  gun->particlePos = mouth;
  gun->particleSys = ExplosionTemplate();
  gun->clip = GameSounds::Get("cannon");
  gun->reloadTime = l.reloadTime;
  gun->cannonForce = l.cannonForce;
  cannon->AddComponent<AudioSource>()->playOnAwake = false;
  SetArrows(l.arrows);
}

}  // namespace

void BuildPhysicsMinigameScene(const PhysicsMinigameLayout& layout) {
  // A copy, because the gallery kind may have to change before the frame reads it. The frame uses
  // that kind to choose between water and grass and to decide whether the score component stays
  // enabled.
  PhysicsMinigameLayout l = layout;
  if (l.kind == PhysicsKind::Flappy) l.base.kind = GalleryKind::Falling;  // the lane is over the moat
  MiniGameManager* game = BuildMinigameFrame(l.base);
  switch (l.kind) {
    case PhysicsKind::Bowling: Bowling(l, game); break;
    case PhysicsKind::Basket: Basket(l, game); break;
    case PhysicsKind::Flappy: Flappy(l, game); break;
    case PhysicsKind::Pig: Pig(l, game); break;
    case PhysicsKind::Queen: Queen(l, game); break;
    case PhysicsKind::Conversion: Conversion(l, game); break;
    case PhysicsKind::Cannon: Cannon(l, game); break;
  }
}

// Entries are skipped when they are not minigames, have no name, have no file, or have a file that
// names no physics kind. The kind found here serves only as that test; the builder loads the whole
// layout again when the scene is opened.
void RegisterPhysicsMinigameScenes(SceneManager& scenes) {
  for (const Levelclass& entry : GameData::LoadLevels(GameData::AssetsDir() / "levels.json")) {
    if (!entry.isMinigame || entry.LevelName.empty()) continue;
    std::filesystem::path file = MinigameLayoutFile(entry.LevelName);
    PhysicsKind kind;
    if (!std::filesystem::exists(file) || !PhysicsKindOf(file, kind)) continue;
    scenes.Register(entry.LevelName, [file] {
      PhysicsMinigameLayout layout;
      LoadPhysicsMinigameLayout(file, layout);
      BuildPhysicsMinigameScene(layout);
    });
  }
}

}  // namespace wb
