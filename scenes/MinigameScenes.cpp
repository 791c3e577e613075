/*
 * Builds the shooting galleries and the frame they share with the physics minigames.
 * BuildMinigameFrame makes the profile objects, the ground, the controller, the archer and the HUD
 * in that order, and BuildMinigameScene then adds the targets for the layout's kind. The manager,
 * the clock and the score counter sit on one object; the HUD fills in their pointers to texts,
 * bars and windows, so it has to come after them. The buttons call back into the manager through a
 * plain pointer and rely on it living as long as they do. Registration ties each level name to a
 * file that is read when the scene is built.
 */
#include "scenes/MinigameScenes.h"

#include <cmath>
#include <memory>

#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "fx/WindRotate.h"
#include "level/LevelCanvas.h"
#include "level/StarHUD.h"
#include "level/StarWinCanvas.h"
#include "menus/Gamepad_Window.h"
#include "minigames/BallonMinigame.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/CountDownBased.h"
#include "minigames/CountDownMiniGame.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MinigameApple.h"
#include "minigames/MinigamePlayButtonSetUp.h"
#include "minigames/MinigameSearchWomllie.h"
#include "minigames/MinigameWollieItem.h"
#include "minigames/MinigamesNAvigation.h"
#include "minigames/TargetScript.h"
#include "minigames/WakaZombie.h"
#include "minigames/ZombieFalling.h"
#include "minigames/ZombieWindmill.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PointerCapture.h"
#include "player/ShootArrow.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/HudIcons.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelTemplates.h"
#include "scenes/Palette.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SceneParts.h"
#include "scenes/ScreenParts.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

using palette::kGrass;
using palette::kWood;
constexpr Color kStone = palette::kStoneDark;
constexpr float kWallTop = 6;                    // the archer's wall
// Eye height, 1.6 above the top of the wall. The wall runs from z = -3 to 0, so the archer stands
// 0.6 behind its front edge and looks out over it.
constexpr Vector3 kArcher{0, kWallTop + 1.6f, -0.6f};
// Targets are painted loud against the grass and the sky, so a newcomer sees at once what to shoot.
constexpr Color kZombieSkin{0.35f, 0.85f, 0.25f, 1};
constexpr Color kZombieRags{0.45f, 0.2f, 0.55f, 1};
constexpr Color kVillagerSkin{1, 0.8f, 0.65f, 1};
constexpr Color kVillagerClothes{0.2f, 0.45f, 0.95f, 1};
constexpr Color kBoardFace{0.97f, 0.95f, 0.85f, 1};
constexpr Color kWater{0.15f, 0.45f, 0.8f, 1};
// Serves both as the scene's registered name and as the name its layout file is found by, so the
// two stay in step.
constexpr const char* kAppleScene = "Minigame_Apple";

// The scale sizes the picture and the default collider together. The position is the middle of the
// block and is set in world space even when there is a parent, so a block resting on the ground
// needs half its height as y.
GameObject* Block(const std::string& name, const Vector3& centre, const Vector3& size, const Color& color,
                  Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(centre);
  go->transform()->SetLocalScale(size);
  go->SetTag("collisionable");
  go->AddComponent<BoxCollider>();
  Look(go, PrimitiveType::Box, color);
  return go;
}

// Makes one of two backgrounds behind the same wall and sun. With water it returns early, so there
// is no ground and no hedge for a falling target to land on. Without it, the top of the ground
// lies at y = 0, the level the other galleries stand their targets on.
void BuildGround(bool water) {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  Block("CastleWall", {0, kWallTop * 0.5f, -1.5f}, {16, kWallTop, 3}, kStone);
  if (water) {
    // A moat under the wall: what falls in is lost.
    // Only a surface: what falls in sinks through it, past the water line.
    GameObject* water = GameObject::Create("Water");
    // The visible surface lies 0.3 above the line that ZombieFalling uses, so a falling figure has
    // already dipped into the water when it reaches that line.
    water->transform()->SetPosition({0, ZombieFalling::kWaterLine + 0.3f, 30});
    water->transform()->SetLocalScale({400, 0.1f, 120});
    Look(water, PrimitiveType::Box, kWater);
    Block("FarBank", {0, 0, 90}, {400, 3, 8}, kGrass);
    return;
  }
  // Wide enough that a 21:9 screen sees no edge of the world.
  Block("Ground", {0, -0.5f, 60}, {400, 1, 200}, kGrass);
  // Closes off the view behind the targets; a layout whose box reaches past z = 61 would put
  // targets inside the hedge or behind it.
  Block("Hedge", {0, 1.5f, 62}, {400, 3, 2}, {0.25f, 0.5f, 0.25f, 1});
}

// Idle is empty and each other state plays once. The motion is looked up by the state's own name,
// so a name passed here must also be one that MotionLibrary can make. With unscaled time the
// animator keeps running when the time scale is zero.
Animator* StatesAnimator(GameObject* go, std::initializer_list<const char*> states, bool unscaled) {
  auto c = std::make_shared<AnimatorController>("Idle");
  c->AddState("Idle", {});
  for (const char* s : states) c->AddState(s, {.loop = false, .motion = MotionLibrary::Make(s)});
  auto* a = go->AddComponent<Animator>();
  if (unscaled) a->updateMode = Animator::UpdateMode::UnscaledTime;
  a->SetController(std::move(c));
  return a;
}

// Takes x and z from the index and the height straight from the centre; the box's half height is
// left to the callers. With the default box and 12 targets, number 0 stands at x = -10, z = 21 and
// number 1 at x = -8.2, z = 29. A single target stands in the middle of the width, which also
// avoids dividing by zero.
Vector3 Spot(const MinigameLayout& l, int i, int n) {
  // Evenly across the box's width, alternating depth, so no target hides another.
  float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
  float x = l.centre.x + (2 * u - 1) * l.halfSize.x;
  float z = l.centre.z + ((i % 2) ? l.halfSize.z : -l.halfSize.z);
  return {x, l.centre.y, z};
}

// A figure of boxes and a ball: zombie green in rags, or a villager.
GameObject* Figure(const std::string& name, Transform* parent, bool zombie, const Color& clothes) {
  // The origin is at the feet and no collider is added, so callers can scale, sink or hang the
  // figure and then give it a box of their own. The clothes colour reaches only the body; the legs
  // are the same for both kinds.
  GameObject* go = GameObject::Create(name, parent);
  const Color skin = zombie ? kZombieSkin : kVillagerSkin;
  Part("Body", go->transform(), PrimitiveType::Box, {0, 0.75f, 0}, {0.7f, 0.9f, 0.4f}, clothes);
  Part("Legs", go->transform(), PrimitiveType::Box, {0, 0.2f, 0}, {0.55f, 0.4f, 0.35f}, {0.3f, 0.25f, 0.2f, 1});
  Part("Head", go->transform(), PrimitiveType::Sphere, {0, 1.45f, 0}, Vector3(0.55f), skin);
  if (zombie) {
    Part("ArmL", go->transform(), PrimitiveType::Box, {-0.25f, 1.05f, -0.35f}, {0.15f, 0.15f, 0.7f}, skin);
    Part("ArmR", go->transform(), PrimitiveType::Box, {0.25f, 1.05f, -0.35f}, {0.15f, 0.15f, 0.7f}, skin);
  } else {
    Part("Hat", go->transform(), PrimitiveType::Cylinder, {0, 1.8f, 0}, {0.5f, 0.12f, 0.5f}, {0.6f, 0.35f, 0.15f, 1});
  }
  return go;
}

// --- Galleries ---------------------------------------------------------------

void Balloons(const MinigameLayout& l) {
  // The templates and the clip are fetched once and shared by all balloons.
  const Template pop = ExplosionTemplate();
  const Template text = GoldRewardTemplate();
  const AudioClipPtr clip = GameSounds::Get("balloon_pop");
  for (int i = 0; i < l.targets; ++i) {
    // Stepping by 7 keeps balloons that start one after another from rising side by side: with 12
    // targets the places are taken in the order 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5. The height
    // goes by i and not by place: from y = 2 with a spread of 20, each balloon starts 1.67 m below
    // the one before, and the last at about -16.3.
    Vector3 at = Spot(l, (i * 7) % l.targets, l.targets);
    // The first few rise in sight from the start; the rest follow from below.
    at.y = l.centre.y - l.spread * static_cast<float>(i) / static_cast<float>(l.targets);
    GameObject* go = GameObject::Create("Balloon" + std::to_string(i));
    go->transform()->SetPosition(at);
    // It shrinks to 0.6 of this as it rises: about a metre across in the end.
    go->transform()->SetLocalScale(Vector3(1.6f));
    go->AddComponent<SphereCollider>()->SetRadius(1.1f);
    GameObject* look = Part("Look", go->transform(), PrimitiveType::Sphere, {0, 0, 0}, {2, 2.4f, 2}, {1, 1, 1, 1});
    // Hung from the look and not from the root, so it stays with the object that the component
    // knows as its balloon.
    Part("String", look->transform(), PrimitiveType::Box, {0, -0.9f, 0}, {0.02f, 0.6f, 0.02f}, {1, 1, 1, 1});
    auto* b = go->AddComponent<BallonMinigame>();
    b->ballon = look;
    b->popEffect = pop;
    b->floatingText = text;
    b->clip = clip;
  }
}

// Each target is a post with a board hinged on top of it. The board object carries everything that
// moves or reacts: both pictures, the collider, the animator and the script.
void Boards(const MinigameLayout& l) {
  const AudioClipPtr up = GameSounds::Get("popup_open"), down = GameSounds::Get("popup_close");
  for (int i = 0; i < l.targets; ++i) {
    GameObject* pivot = GameObject::Create("BoardPivot" + std::to_string(i));
    Vector3 at = Spot(l, i, l.targets);
    // The spot's height is dropped, because the post has to stand on the ground.
    pivot->transform()->SetPosition({at.x, 0, at.z});
    Part("Post", pivot->transform(), PrimitiveType::Box, {0, 0.5f, 0}, {0.2f, 1, 0.2f}, kWood);
    GameObject* board = GameObject::Create("Board" + std::to_string(i), pivot->transform());
    // The board's origin is the top of the post and its parts are centred one metre above that, so
    // turning the board about its origin swings it like a hinged plate.
    board->transform()->SetLocalPosition({0, 1, 0});
    // The face (pictures) looks toward -z, the player's side; its back is plain wood.
    Part("Back", board->transform(), PrimitiveType::Box, {0, 1, 0.03f}, {1.8f, 1.8f, 0.1f}, kWood);
    GameObject* zombie = Part("Zombie", board->transform(), PrimitiveType::Box, {0, 1, -0.05f}, {1.7f, 1.7f, 0.04f}, kBoardFace);
    // The panel's scale applies to its children as well: a width of 0.6 becomes about one metre,
    // and z = -0.6 becomes only 2.4 cm, just in front of the panel. Resizing the panel therefore
    // resizes the picture on it.
    Part("Face", zombie->transform(), PrimitiveType::Sphere, {0, 0, -0.6f}, {0.6f, 0.6f, 0.5f}, kZombieSkin);
    Part("Rags", zombie->transform(), PrimitiveType::Box, {0, -0.38f, -0.6f}, {0.7f, 0.22f, 0.5f}, kZombieRags);
    GameObject* villager = Part("Villager", board->transform(), PrimitiveType::Box, {0, 1, -0.05f}, {1.7f, 1.7f, 0.04f}, kBoardFace);
    Part("Face", villager->transform(), PrimitiveType::Sphere, {0, 0, -0.6f}, {0.6f, 0.6f, 0.5f}, kVillagerSkin);
    Part("Hat", villager->transform(), PrimitiveType::Box, {0, 0.33f, -0.6f}, {0.7f, 0.18f, 0.5f}, kVillagerClothes);
    // Sits on the board and not on the pivot, so the area that can be hit moves with the board.
    auto* box = board->AddComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({1.8f, 1.8f, 0.2f});
    StatesAnimator(board, {"target_up", "target_down"}, false);
    auto* t = board->AddComponent<TargetScript>();
    // The zombie comes first and the villager second. Both panels are built in the same place, so
    // the order in this list is what tells them apart.
    t->aspects = {zombie, villager};
    t->upSound = up;
    t->downSound = down;
    t->audioSource = board->AddComponent<AudioSource>();
    t->audioSource->playOnAwake = false;
  }
}

void Whack(const MinigameLayout& l) {
  const Template blast = ExplosionTemplate();
  // Splits the holes into two rows, the front one taking the odd hole: 7 targets give 4 columns,
  // so 4 in front and 3 behind. The lower limit of 1 keeps the divisor from being zero.
  const int columns = std::max(1, (l.targets + 1) / 2);
  for (int i = 0; i < l.targets; ++i) {
    const int row = i / columns, col = i % columns;
    float u = columns > 1 ? static_cast<float>(col) / static_cast<float>(columns - 1) : 0.5f;
    // The row can only be 0 or 1 here, so a plain test chooses the near or the far edge of the
    // box. A single column stands in the middle of the width.
    Vector3 at{l.centre.x + (2 * u - 1) * l.halfSize.x, 0, l.centre.z + (row ? l.halfSize.z : -l.halfSize.z)};
    GameObject* hole = GameObject::Create("Hole" + std::to_string(i));
    hole->transform()->SetPosition(at);
    Part("Rim", hole->transform(), PrimitiveType::Cylinder, {0, 0.02f, 0}, {1.6f, 0.04f, 1.6f}, {0.25f, 0.18f, 0.1f, 1});
    // A node between the hole and the two looks. The collider and the script sit on it, so moving
    // this one object raises the looks and the hit box together while the rim stays put.
    GameObject* figure = GameObject::Create("Figure", hole->transform());
    // Below ground while down: the ground takes the arrows then.
    GameObject* zombie = Figure("Zombie", figure->transform(), true, kZombieRags);
    GameObject* villager = Figure("Villager", figure->transform(), false, kVillagerClothes);
    // The figure is a little over 1.7 tall, so a drop of 1.75 hides it up to the top of the head.
    // The collider follows the same shift: it spans -1.7 to 0.1 about the node.
    zombie->transform()->SetLocalPosition({0, -1.75f, 0});
    villager->transform()->SetLocalPosition({0, -1.75f, 0});
    auto* box = figure->AddComponent<BoxCollider>();
    box->SetCenter({0, -0.8f, 0});
    box->SetSize({0.9f, 1.8f, 0.6f});
    auto* w = figure->AddComponent<WakaZombie>();
    w->aspect = {zombie, villager};
    w->explosion = blast;
    // Neighbouring holes get 0, 0.4 and 0.8 in turn.
    w->waitIndex = static_cast<float>(i % 3) * 0.4f;  // the first rise is staggered
    // The script is switched once by hand after its looks are in place. The flag is cleared after
    // the call, so it starts out false whatever the call leaves in it.
    w->Switch();
    w->read = false;
  }
}

// Zombie and villager share one size and one hit box, so only the look and the isZombie flag
// differ. At a scale of 0.2 the figure is about 0.36 m tall; the collider sits on the same object
// and shrinks with it.
Template SearchFigure(bool zombie, Color clothes) {
  return {zombie ? "SearchZombie" : "SearchVillager", [zombie, clothes] {
            GameObject* go = Figure(zombie ? "SearchZombie" : "SearchVillager", nullptr, zombie, clothes);
            go->transform()->SetLocalScale(Vector3(0.2f));
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.9f, 0});
            box->SetSize({0.8f, 1.9f, 0.6f});
            go->AddComponent<MinigameWollieItem>()->isZombie = zombie;
            return go;
          }};
}

// Creates no figures itself. It fills the crowd component with one zombie template, the villager
// templates and the list of places. The object it receives is the controller's, where the clock
// sits as well.
void Search(const MinigameLayout& l, GameObject* clock) {
  auto* crowd = clock->AddComponent<MinigameSearchWomllie>();
  crowd->zombie = SearchFigure(true, kZombieRags);
  // The zombie's rag colour is in this list too, so a villager may wear it and colour alone does
  // not give the zombie away.
  const Color clothes[] = {kVillagerClothes, {0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1}, kZombieRags,
                           {0.9f, 0.9f, 0.9f, 1}};
  for (const Color& c : clothes) crowd->aspects.push_back(SearchFigure(false, c));
  // Roughly twice as many columns as rows: 12 figures give the root of 24, rounded up to 5
  // columns, and so 3 rows.
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(l.targets) * 2))));
  const int rows = (l.targets + columns - 1) / columns;
  for (int i = 0; i < l.targets; ++i) {
    const int row = i / columns, col = i % columns;
    float u = columns > 1 ? static_cast<float>(col) / static_cast<float>(columns - 1) : 0.5f;
    float v = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.5f;
    // Rows step back and half a place aside, so every figure stays in view.
    Vector3 at{l.centre.x + (2 * u - 1) * l.halfSize.x + (row % 2) * 0.5f * l.halfSize.x / static_cast<float>(columns),
               0, l.centre.z + (2 * v - 1) * l.halfSize.z};
    // Turns each figure to within 30 degrees of 180 by a fixed pattern instead of chance, so the
    // crowd looks mixed but is the same every time: number 1 gets 187 degrees and number 2 gets
    // 164.
    crowd->positions.push_back({at, Quat::Euler(0, 180.0f + static_cast<float>((i * 37) % 60) - 30.0f, 0)});
  }
}

// Uses only the centre of the box and ignores the target count. The villager and the apple have
// colliders of their own, so a hit on one is distinct from a hit on the other.
void Apple(const MinigameLayout& l) {
  GameObject* villager = Figure("AppleVillager", nullptr, false, kVillagerClothes);
  villager->transform()->SetPosition({l.centre.x, 0, l.centre.z});
  villager->transform()->SetEulerAngles({0, 180, 0});
  villager->transform()->SetLocalScale(Vector3(1.3f));
  villager->SetTag("collisionable");
  auto* body = villager->AddComponent<BoxCollider>();
  body->SetCenter({0, 0.9f, 0});
  body->SetSize({0.8f, 1.9f, 0.6f});
  GameObject* apple = GameObject::Create("Apple");
  // The apple is not a child of the villager, so this height is in world units and does not follow
  // the villager's scale. The hat is centred at 1.8 times 1.3, or 2.34, and the apple floats above
  // it; a change of that scale needs a new height here.
  apple->transform()->SetPosition({l.centre.x, 2.95f, l.centre.z});
  Look(apple, PrimitiveType::Sphere, {0.95f, 0.1f, 0.1f, 1})->transform()->SetLocalScale(Vector3(0.45f));
  apple->AddComponent<SphereCollider>()->SetRadius(0.3f);
  apple->AddComponent<MinigameApple>();
  Part("Leaf", apple->transform(), PrimitiveType::Box, {0.05f, 0.28f, 0}, {0.12f, 0.06f, 0.05f}, {0.2f, 0.7f, 0.2f, 1});
}

// The sails are one spinning object, and the arms and the riders hang from it, so the riders go
// round without any movement code of their own. With the default box the hub is at y = 4 and the
// tips sweep from 2 to 6.
void Windmill(const MinigameLayout& l) {
  const Vector3 hub{l.centre.x, l.centre.y + l.halfSize.y, l.centre.z};
  // As tall as the hub is high and set back by half its depth, so its front face lies in the plane
  // of the sails and does not cover them.
  Block("MillTower", {hub.x, hub.y * 0.5f, hub.z + 1.5f}, {3, hub.y, 3}, {0.8f, 0.75f, 0.65f, 1});
  GameObject* sails = GameObject::Create("Sails");
  sails->transform()->SetPosition(hub);
  sails->AddComponent<WindRotate>()->speed = l.spin;
  const float radius = std::max(2.0f, l.halfSize.y);
  for (int s = 0; s < 4; ++s) {
    GameObject* arm = GameObject::Create("Arm" + std::to_string(s), sails->transform());
    arm->transform()->SetLocalRotation(Quat::Euler(0, 0, 90.0f * static_cast<float>(s)));
    // Centred at half the radius, so the sail starts at the hub and ends at the tip.
    Part("Sail", arm->transform(), PrimitiveType::Box, {0, radius * 0.5f, 0}, {0.8f, radius, 0.1f}, {0.95f, 0.92f, 0.85f, 1});
  }
  const Template blast = ExplosionTemplate();
  for (int i = 0; i < l.targets; ++i) {
    // Along the four sails, one ring of riders after another.
    const int arm = i % 4, ring = i / 4, rings = (l.targets + 3) / 4;
    // The rings run from 0.45 of the radius out to the tip. Twelve riders make three rings, at
    // 0.45, 0.725 and 1 times the radius; up to four riders make one ring, placed at the tip.
    float r = radius * (0.45f + 0.55f * (rings > 1 ? static_cast<float>(ring) / static_cast<float>(rings - 1) : 1.0f));
    GameObject* pin = GameObject::Create("RiderPin" + std::to_string(i), sails->transform());
    // Each further ring is turned 20 degrees more, so the riders on one arm fan out and do not
    // stand in a straight line. The pin sits at the hub and carries the angle, which leaves the
    // rider only a distance along it.
    pin->transform()->SetLocalRotation(Quat::Euler(0, 0, 90.0f * static_cast<float>(arm) + 20.0f * static_cast<float>(ring)));
    GameObject* rider = Figure("Rider" + std::to_string(i), pin->transform(), true, kZombieRags);
    // Set 0.4 toward the archer, so the rider hangs in front of the sail.
    rider->transform()->SetLocalPosition({0, r, -0.4f});
    rider->transform()->SetLocalRotation(Quat::Euler(0, 180, 0));
    rider->transform()->SetLocalScale(Vector3(0.8f));
    auto* box = rider->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.9f, 0});
    box->SetSize({0.9f, 1.9f, 0.7f});
    rider->AddComponent<ZombieWindmill>()->burst = blast;
  }
}

// Spreads the zombies over the water in x and z as Spot does, at three heights in turn: with the
// default box these are 2, 4 and 6.
void Falling(const MinigameLayout& l) {
  const Template splash = ExplosionTemplate();
  for (int i = 0; i < l.targets; ++i) {
    Vector3 at = Spot(l, i, l.targets);
    at.y = l.centre.y + l.halfSize.y * static_cast<float>(i % 3);
    GameObject* z = Figure("FallingZombie" + std::to_string(i), nullptr, true, kZombieRags);
    z->transform()->SetPosition(at);
    z->transform()->SetEulerAngles({0, 180, 0});
    auto* box = z->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.9f, 0});
    box->SetSize({0.9f, 1.9f, 0.6f});
    auto* body = z->AddComponent<Rigidbody>();
    body->SetMass(60);
    body->SetIsKinematic(true);  // hung in the air until the release
    auto* f = z->AddComponent<ZombieFalling>();
    f->body = body;
    f->splash = splash;
    f->minY = 0.9f;
    f->maxY = 1.1f;
    // Taken from the layout, so how fast the zombies may fall is tuned for each gallery in its
    // file.
    f->maxVelocity = l.maxVelocity;
    z->AddComponent<AudioSource>()->playOnAwake = false;
  }
}

// --- Controller, HUD and windows ---------------------------------------------

LanguageTable GalleryTexts() { return LanguageTable::Load("gallery.txt"); }

// The label is both the text first shown and the one handed to Translate with the table, so
// rewording it here also affects how its translation is found.
ui::Button* WindowButton(Transform* parent, const std::string& name, const LanguageTable& texts, const char* label,
                         Vector2 pos, std::function<void()> onClick) {
  ui::Button* b = screen::MakeFocusButton(parent, name, label, pos, {400, 100}, std::move(onClick));
  screen::Translate(b, texts, label);
  return b;
}

// Returns the window hidden. ResultRow and the pause window rely on the Gamepad_Window added here:
// they fetch it and set its first button without a null check.
GameObject* Window(Transform* holder, const std::string& name, const LanguageTable& texts, const char* title, Color color) {
  using namespace screen;
  ui::Image* panel = MakeImage(holder, name, {0, 0}, {1400, 640}, color);
  Translate(MakeText(panel->transform(), "Title", title, {0, 220}, {1200, 120}, 72), texts, title);
  panel->gameObject()->AddComponent<Gamepad_Window>();
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// Again, another minigame, the menu: one row, as the result buttons expect.
void ResultRow(GameObject* window, MiniGameManager* game, const LanguageTable& texts) {
  Transform* t = window->transform();
  ui::Button* again = WindowButton(t, "BOTON RESTAR", texts, "PLAY AGAIN", {-450, -200}, [game] { game->RestartLevel(); });
  WindowButton(t, "BOTON JUGAR", texts, "ANOTHER MINIGAME", {0, -200}, [game] { game->NextLevel(); });
  WindowButton(t, "BOTON MENU", texts, "MAIN MENU", {450, -200}, [game] { game->MainMenu(); });
  // The button that gets the focus when the window opens. The two components below are added last,
  // when all three buttons already exist under the window.
  window->GetComponent<Gamepad_Window>()->initButton = again->gameObject();
  window->AddComponent<MinigamePlayButtonSetUp>();
  window->AddComponent<MinigamesNAvigation>();
}

void ResultStars(GameObject* window) {
  auto* stars = window->AddComponent<StarWinCanvas>();
  // Each star's place, dark until it is earned: two of three reads as two of three.
  for (int i = 0; i < 3; ++i) {
    ui::Image* frame = screen::MakeImage(window->transform(), "WinStarFrame" + std::to_string(i), {-200.0f + 200.0f * i, 70},
                                         {150, 150}, {0, 0, 0, 0.45f});
    SetHudIcon(frame, HudIcon::Star);
    frame->raycastTarget = false;
  }
  // A second loop, so that the bright stars come after the dark frames among the window's children
  // and are drawn over them. They start hidden and are listed from left to right.
  for (int i = 0; i < 3; ++i) {
    ui::Image* s = screen::MakeImage(window->transform(), "WinStar" + std::to_string(i), {-200.0f + 200.0f * i, 70}, {150, 150},
                                     {1, 0.85f, 0.2f, 1});
    SetHudIcon(s, HudIcon::Star);
    s->gameObject()->SetActive(false);
    stars->stars.emplace_back(s->gameObject());
  }
}

// Builds the interface and fills in the pointers of the manager and the clock along the way, so
// both must exist already. Later children draw over earlier ones, which is why the windows are
// made after the rest of the HUD.
void BuildHud(MiniGameManager* game, CountDownBased* clock, const MinigameLayout& l) {
  using namespace screen;
  ui::RectTransform* canvas = MakeCanvas("MinigameCanvas", 5);
  Transform* root = canvas->transform();
  const LanguageTable texts = GalleryTexts();

  // Wide enough for the longest minigame name on one line, short of the clock's bar.
  ui::Text* name = MakeText(root, "LevelName", "", {hud::kLevelName.x + 150, hud::kLevelName.y}, {600, 60}, 44,
                            ui::TextAnchor::MiddleLeft);
  hud::Pin(name, hud::kTopLeft);
  name->gameObject()->AddComponent<LevelCanvas>()->text = name;

  ui::Image* coin = MakeImage(root, "Gold", {hud::kIconX, hud::RowY(0)}, Vector2(hud::kIconSize), {1, 0.85f, 0.2f, 1});
  hud::Pin(coin, hud::kTopLeft);
  SetHudIcon(coin, HudIcon::Coin);
  game->money = MakeText(coin->transform(), "Count", "0", hud::kCountAt, hud::kCountSize, 40, ui::TextAnchor::MiddleLeft);

  // Only holds the StarHUD component. The frames and stars are children of the canvas itself, so
  // hiding this row would not hide them.
  GameObject* starRow = GameObject::Create("StarHUD", root);
  starRow->AddComponent<ui::RectTransform>();
  auto* stars = starRow->AddComponent<StarHUD>();
  for (int i = 0; i < 3; ++i) {
    // The frame of each star to earn, dark until the star lights over it.
    ui::Image* frame = MakeImage(root, "StarFrame" + std::to_string(i), {hud::kStarsRight - hud::kStarStep * (2 - i), -72},
                                 {54, 54}, {0, 0, 0, 0.45f});
    hud::Pin(frame, hud::kTopRight);
    SetHudIcon(frame, HudIcon::Star);
    frame->raycastTarget = false;
  }
  // The same places as the frames, made afterwards so that they cover them. With i = 0 the star is
  // two steps left of the right-hand one, so the pool is filled from left to right.
  for (int i = 0; i < 3; ++i) {
    ui::Image* s = MakeImage(root, "Star" + std::to_string(i), {hud::kStarsRight - hud::kStarStep * (2 - i), -72}, {54, 54},
                             {1, 0.85f, 0.2f, 1});
    hud::Pin(s, hud::kTopRight);
    SetHudIcon(s, HudIcon::Star);
    s->raycastTarget = false;
    stars->starsPool.emplace_back(s->gameObject());
  }
  ui::Button* pauseButton = MakeFocusButton(root, "PauseButton", "II", hud::kPause, {104, 104}, [game] { game->PressPause(); });
  hud::Pin(pauseButton, hud::kTopRight);

  // The clock: a bar filling with the time spent and the seconds left over it.
  ui::Image* bar = MakeImage(root, "CountDown", {0, -60}, {520, 44}, {0, 0, 0, 0.5f});
  hud::Pin(bar, hud::kTop);
  ui::Image* fill = MakeImage(bar->transform(), "Fill", {0, 0}, {510, 34}, {1, 0.6f, 0.15f, 1});
  // A filled image shows only part of itself, so the clock can move the bar without resizing it.
  // Despite its name, the clock's fillAmount holds this image and not a number.
  fill->type = ui::ImageType::Filled;
  clock->fillAmount = fill;
  // Starts with the full time already written, so the right number shows before the clock first
  // changes it. The text and the bar are children of countDownHolder, so hiding that one object
  // hides the whole clock.
  clock->inGameCountDown = MakeText(bar->transform(), "Seconds", std::to_string(l.inGame), {0, 0}, {200, 44}, 34);
  clock->countDownHolder = bar->gameObject();

  // Before the release: the count, and over the targets what to shoot, in big
  // letters on a dark band; both go together at the release (the band hangs from the count).
  ui::Text* count = MakeText(root, "InitCountDown", std::to_string(l.initCount), {0, 0}, {400, 300}, 220);
  count->fontStyle = ui::FontStyle::Bold;
  count->color = {1, 0.9f, 0.3f, 1};
  count->gameObject()->AddComponent<CountDownMiniGame>()->text = count;
  clock->initCountDown = count;
  ui::Image* band = MakeImage(count->transform(), "InstructionsBand", {0, 260}, {1500, 150}, {0, 0, 0, 0.6f});
  band->raycastTarget = false;
  // Left empty here: the clock holds the instructions in both languages.
  clock->initInstructions = MakeText(band->transform(), "Instructions", "", {0, 0}, {1460, 140}, 58);

  ui::Image* dim = MakeOverlay(root, "BackGround", {0, 0, 0, 0.35f});
  dim->raycastTarget = false;
  ui::Image* holderImage = MakeImage(root, "WindowHolder", {0, 0}, {10, 10}, {0, 0, 0, 0});
  holderImage->raycastTarget = false;
  GameObject* holder = holderImage->gameObject();
  // Runs on unscaled time, so the windows can still pop up while the game's time stands still.
  StatesAnimator(holder, {"WindowsHolderPopUp"}, true);
  // All the windows are children of this holder, so a window shows only when both it and the
  // holder are active.
  holder->SetActive(false);
  // Moved under the holder before any window is made, so it is the first child and lies behind
  // them. Passing false keeps its local layout, so it is not recalculated to preserve its place on
  // the screen.
  dim->transform()->SetParent(holder->transform(), false);
  game->windowHolder = holder;
  Transform* h = holder->transform();

  game->pauseGO = Window(h, "Pause", texts, "Paused", {0.12f, 0.12f, 0.2f, 0.94f});
  {
    Transform* t = game->pauseGO->transform();
    ui::Button* go = WindowButton(t, "PauseContinue", texts, "CONTINUE", {-450, -200}, [game] { game->ResumeGame(); });
    WindowButton(t, "BOTON RESTAR", texts, "PLAY AGAIN", {0, -200}, [game] { game->RestartLevel(); });
    WindowButton(t, "BOTON MENU", texts, "MAIN MENU", {450, -200}, [game] { game->MainMenu(); });
    // The same three places as in the result windows, but continuing comes first and gets the
    // focus.
    game->pauseGO->GetComponent<Gamepad_Window>()->initButton = go->gameObject();
    game->pauseGO->AddComponent<MinigamesNAvigation>();
  }
  game->winWindow = Window(h, "Win", texts, "Well shot!", {0.15f, 0.32f, 0.15f, 0.94f});
  ResultStars(game->winWindow);
  clock->winCoins = MakeText(game->winWindow->transform(), "Coins", "0 coins", {0, -60}, {800, 70}, 48);
  ResultRow(game->winWindow, game, texts);
  game->loseWindow = Window(h, "Lose", texts, "Out of luck", {0.32f, 0.12f, 0.12f, 0.94f});
  MakeText(game->loseWindow->transform(), "Coins", "", {0, -60}, {800, 70}, 48);
  ResultRow(game->loseWindow, game, texts);
  // Gives keyboard and gamepad players a starting point during play, while every window is hidden.
  ui::EventSystem::current().firstSelectedGameObject = pauseButton->gameObject();
}

// Puts the manager, the clock and the score counter on one object and copies the layout into them.
// The manager is returned and the clock comes back through the reference. The physics builders
// fetch the score counter from this same object, so it has to stay there.
MiniGameManager* BuildController(const MinigameLayout& l, CountDownBased*& clock) {
  GameObject* go = GameObject::Create("MiniGameManager");
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto* game = go->AddComponent<MiniGameManager>();
  game->source = source;
  game->useStars = l.useStars;
  game->starts = l.starts;
  game->canFailOnce = l.canFailOnce;
  game->openPopUp = GameSounds::Get("popup_open");
  game->winClip = GameSounds::Get("music_win");
  game->loseClip = GameSounds::Get("defeat");
  game->goldSound = GameSounds::Get("coin");
  clock = go->AddComponent<CountDownBased>();
  clock->inGame = l.inGame;
  clock->initCount = l.initCount;
  clock->winOnTimeOver = l.winOnTimeOver;
  clock->haveCounter = l.haveCounter;
  clock->instructions = l.instructions;
  clock->instrucciones = l.instrucciones;
  auto* score = go->AddComponent<BallonMinigameManager>();
  score->ballons = l.scoreStart;
  score->threeStars = l.threeStars;
  score->canZeroStars = l.canZeroStars;
  score->endOnThreeStars = l.endOnThreeStars;
  // Switched off, not left out, so a lookup of the component still finds it.
  if (l.kind == GalleryKind::Search || l.kind == GalleryKind::Apple) score->SetEnabled(false);  // they count stars their own way

  GameObject* music = GameObject::Create("MusicSource");
  auto* m = music->AddComponent<AudioSource>();
  m->clip = GameSounds::Get("music_level");
  m->loop = true;
  m->volume = 0.5f;
  // Follows the player's setting when the profile's Game_Manager exists; without one the music is
  // not muted.
  m->mute = Game_Manager::instance && !Game_Manager::instance->music;
  game->musicSource = m;
  return game;
}

}  // namespace

// The order is fixed by what each step reads. The profile objects come first because the
// controller checks the music setting, and the HUD comes after the controller because it fills in
// its pointers. The caller adds the targets to the result.
MiniGameManager* BuildMinigameFrame(const MinigameLayout& l) {
  EnsureProfileObjects();
  BuildGround(l.kind == GalleryKind::Falling);
  CountDownBased* clock = nullptr;
  MiniGameManager* game = BuildController(l, clock);
  ArcheryRigOptions options;
  options.testPC = true;
  ArcheryRig rig = BuildArcheryRig(kArcher, 0, options);
  rig.rig->AddComponent<PointerCapture>();
  // Found by tag, so this must come after the archer has been built; a search made earlier could
  // not see objects that the rig creates.
  game->crosshair = GameObject::FindWithTag("Crosshair");
  // Shows the bow's own arrow count. The physics minigames overwrite both the count and the label
  // afterwards.
  if (rig.bow && rig.bow->arrowText) rig.bow->arrowText->text = std::to_string(rig.bow->arrows);
  BuildHud(game, clock, l);
  // Muted music is not even started, so clearing the mute later is not enough to make it play.
  if (game->musicSource && !game->musicSource->mute) game->musicSource->Play();
  return game;
}

// The frame comes first for every kind. Search alone needs something from it: the controller's
// object, to which it adds its own component.
void BuildMinigameScene(const MinigameLayout& l) {
  MiniGameManager* game = BuildMinigameFrame(l);
  switch (l.kind) {
    case GalleryKind::Balloons: Balloons(l); break;
    case GalleryKind::Boards: Boards(l); break;
    case GalleryKind::Whack: Whack(l); break;
    case GalleryKind::Search: Search(l, game->gameObject()); break;
    case GalleryKind::Apple: Apple(l); break;
    case GalleryKind::Windmill: Windmill(l); break;
    case GalleryKind::Falling: Falling(l); break;
  }
}

// The result of the load is not checked, because a file that cannot be used leaves the built-in
// balloons gallery in the layout and the scene can still be played.
void BuildMinigameScene(const std::filesystem::path& layoutFile) {
  MinigameLayout layout;
  LoadMinigameLayout(layoutFile, layout);
  BuildMinigameScene(layout);
}

// Only looks at whether a file exists, not at what it contains. Entries whose file names a physics
// kind are therefore registered here too, and RegisterPhysicsMinigameScenes has to run afterwards
// to put its own builders in their place.
void RegisterMinigameScenes(SceneManager& scenes) {
  for (const Levelclass& entry : GameData::LoadLevels(GameData::AssetsDir() / "levels.json")) {
    if (!entry.isMinigame || entry.LevelName.empty()) continue;
    std::filesystem::path file = MinigameLayoutFile(entry.LevelName);
    // The chase and physics minigames have no gallery file; they get their scenes with their own builders.
    if (!std::filesystem::exists(file)) continue;
    // The path is captured by value because the loop variable is gone by the time the scene is
    // opened. The file is read at that moment, so a changed layout takes effect the next time the
    // scene is built.
    scenes.Register(entry.LevelName, [file] { BuildMinigameScene(file); });
  }
  // The apple gallery has no entry of its own in the table (its twelve places
  // are taken): it is played by name, and its stars are not stored.
  if (std::filesystem::path apple = MinigameLayoutFile(kAppleScene); std::filesystem::exists(apple))
    scenes.Register(kAppleScene, [apple] { BuildMinigameScene(apple); });
}

}  // namespace wb
