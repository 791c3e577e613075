#include "scenes/LevelScene.h"

#include <cmath>
#include <tuple>

#include "characters/Obstacle.h"
#include "characters/ObstacleDebris.h"
#include "characters/ZombieObjective.h"
#include "fx/CameraShake.h"
#include "fx/GameSounds.h"
#include "fx/HitEffects.h"
#include "fx/HitSurface.h"
#include "fx/ParticlePresets.h"
#include "fx/HideUIElements.h"
#include "fx/MotionLibrary.h"
#include "level/LevelManager.h"
#include "level/ShopExitLabel.h"
#include "menus/DisclaimerTranslat.h"
#include "menus/Gamepad_Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "player/PointerCapture.h"
#include "player/ShootArrow.h"
#include "profile/FadeIn.h"
#include "profile/ProfileSetup.h"
#include "scenes/HudIcons.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelPeople.h"
#include "scenes/MinimapMarkers.h"
#include "scenes/ScreenParts.h"
#include "scenes/Palette.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/PowerUpCreatures.h"
#include "scenes/PowerUpScene.h"
#include "scenes/SceneParts.h"
#include "scenes/ShopScreen.h"
#include "scenes/Village.h"
#include "scenes/VillageHouses.h"
#include "shop/ShopAndVideo.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

using palette::kGrass;
using palette::kWood;
constexpr Color kStone = palette::kStoneDark;  // the castle's stone

// The field runs from x -50 to 50 and from z 0 to 90, with the castle's front face on z 0.
constexpr float kFieldHalfWidth = 50;
constexpr float kFieldDepth = 90;

// A collider block; `look` false leaves its drawing to the village dressing.
GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size, const Color& color,
                  bool navBlock, bool look = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(center);
  go->transform()->SetLocalScale(size);
  go->SetTag("collisionable");
  go->AddComponent<BoxCollider>();
  if (look) Look(go, PrimitiveType::Box, color);
  if (navBlock) go->AddComponent<NavObstacle>();
  return go;
}

// What an arrow meets there: the castle's stone answers with sparks, the
// fences with splinters; the rest is ground.
GameObject* MadeOf(Surface kind, GameObject* go) {
  go->AddComponent<HitSurface>()->kind = kind;
  return go;
}
GameObject* Stone(GameObject* go) { return MadeOf(Surface::Stone, go); }

// The bodies the archer stands on and the agents walk on or round; drawn by
// the village (Village.cpp).
void BuildGround(const CastleSpec& castle) {
  GameObject* ground = Block("Ground", {0, -0.5f, kFieldDepth * 0.5f - 3}, {2 * kFieldHalfWidth, 1, kFieldDepth + 6}, kGrass, false, false);
  auto* walk = ground->AddComponent<NavWalkable>();
  walk->shape = NavWalkable::Shape::Box;
  // The castle: a wall the archer stands on, towers at its ends.
  const float h = castle.height, back = -castle.depth * 0.5f;
  Stone(Block("CastleWall", {0, h * 0.5f, back}, {castle.length, h, castle.depth}, kStone, true, false));
  for (int i = 0; i < castle.merlons; ++i) {
    float x = 4.0f * (static_cast<float>(i) - static_cast<float>(castle.merlons - 1) * 0.5f);
    if (std::abs(x) < 1) continue;  // the archer's gap
    Stone(Block("Merlon" + std::to_string(i), {x, h + 0.4f, 0.2f}, {1.4f, 0.8f, 0.6f}, kStone, false, false));
  }
  const float towerX = castle.length * 0.5f + 1;
  Stone(Block("TowerL", {-towerX, castle.towerHeight * 0.5f, back}, {4, castle.towerHeight, 4}, kStone, true, false));
  Stone(Block("TowerR", {towerX, castle.towerHeight * 0.5f, back}, {4, castle.towerHeight, 4}, kStone, true, false));
  // The field's edges keep agents inside (the fences drawn along them).
  MadeOf(Surface::Wood, Block("EdgeL", {-kFieldHalfWidth - 0.5f, 1, kFieldDepth * 0.5f}, {1, 2, kFieldDepth}, kWood, true, false));
  MadeOf(Surface::Wood, Block("EdgeR", {kFieldHalfWidth + 0.5f, 1, kFieldDepth * 0.5f}, {1, 2, kFieldDepth}, kWood, true, false));
}

// The courtyard fence across the field, its gap closed by the main door.
// Both stay below a zombie's head as the archer sees it, so the ones at the
// door can be shot.
void BuildCourtyard(LevelManager* level, const LevelLayout& layout) {
  const GateSpec& gate = layout.gate;
  const float gap = gate.doorHalfWidth;
  const float side = gate.halfWidth - gap;
  const float high = gate.height;
  const float endX = gate.halfWidth + 0.3f;
  Stone(Block("FenceL", {-(gap + side * 0.5f), high * 0.5f, gate.z}, {side, high, 0.6f}, kStone, true, false));
  Stone(Block("FenceR", {gap + side * 0.5f, high * 0.5f, gate.z}, {side, high, 0.6f}, kStone, true, false));
  Stone(Block("FenceEndL", {-endX, high * 0.5f, gate.z * 0.5f}, {0.6f, high, gate.z}, kStone, true, false));
  Stone(Block("FenceEndR", {endX, high * 0.5f, gate.z * 0.5f}, {0.6f, high, gate.z}, kStone, true, false));

  GameObject* g = GameObject::Create("MainGate");
  auto* group = g->AddComponent<ZombieObjective>();
  ObstacleSpec door;
  door.position = {0, 0, gate.z};
  door.size = {2 * gap, high + 0.1f, 0.5f};
  door.health = layout.mainDoorHealth;
  door.slots = layout.mainDoorSlots;
  door.isDoor = true;
  level->door = BuildObstacle(group, door, palette::kDoor);

  const Vector3 place = layout.princessPlace;
  GameObject* princess = GameObject::Create("PrincessPlace");
  princess->SetTag("Princes");
  princess->transform()->SetPosition(place);
}

// The boards of broken obstacles: white, tinted per obstacle, with the grain of the barricades.
void BuildDebris() {
  auto* debris = GameObject::Create("Debris")->AddComponent<ObstacleDebris>();
  debris->mesh = MeshBuilder().AddBox(MeshBuilder::Place(Vec3::zero), palette::kWhite).Build();
  debris->material = RenderWorld::Get().PatternMaterial(palette::kWhite, DetailPattern::Planks, 0.6f, 0.55f);
}

// Boards for the barricades, upright planks for the doors, in wood with its
// grain: one mesh of each for the whole level, so they draw together.
void DressObstacles() {
  const MeshPtr boards = BarricadeMesh(), planks = PlankDoorMesh();
  const MaterialPtr& wood = RenderWorld::Get().PatternMaterial(palette::kWhite, DetailPattern::Planks, 0.6f, 0.55f);
  for (Obstacle* o : FindObjectsOfType<Obstacle>(true)) {
    Transform* t = o->transform()->Find("Body");
    auto* r = t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!r) continue;
    const Vector3 size = t->localScale();
    const bool door = o->isDoor || size.y > 2 * size.z + 1.2f;
    const Color& c = o->explosioncolor;
    r->mesh = door ? planks : boards;
    r->material = wood;
    r->color = door ? palette::kWhite : Color{c.r / kWood.r, c.g / kWood.g, c.b / kWood.b, 1};
  }
}

void BuildBarricades(const LevelLayout& layout) {
  int i = 0;
  for (const ObstacleSpec& spec : layout.barricades) {
    // A group per barricade makes each one an objective by itself, unlike a house, where barricade
    // and door share a group.
    GameObject* g = GameObject::Create("Barricades" + std::to_string(i++));
    BuildObstacle(g->AddComponent<ZombieObjective>(), spec, kWood);
  }
}

// Adds an animator with a resting Idle state and one state that plays its motion once. No
// transitions are added, so the pop has to be started by naming its state. Unscaled time lets it
// run even while game time is stopped.
Animator* PopUpAnimator(GameObject* go, const char* state, const char* motion) {
  auto c = std::make_shared<AnimatorController>(state);
  c->AddState("Idle", {});
  c->AddState(state, {.loop = false, .motion = MotionLibrary::Make(motion)});
  auto* a = go->AddComponent<Animator>();
  a->updateMode = Animator::UpdateMode::UnscaledTime;
  a->SetController(std::move(c));
  return a;
}

// The level's texts: assets/lang/level.txt, looked up by their English.
LanguageTable LevelTexts() { return LanguageTable::Load("level.txt"); }

// A level window: its panel and title in both languages, and the control a
// controller starts on when it opens (set once its buttons exist).
GameObject* Window(Transform* holder, const std::string& name, const LanguageTable& texts, const char* title,
                   Color color, Vector2 size = {900, 600}) {
  using namespace screen;
  // The title is centred 100 below the top edge: y 200 on a 600-high panel, 290 on the 780-high
  // win panel. The panel is returned inactive.
  ui::Image* panel = MakeImage(holder, name, {0, 0}, size, color);
  Translate(MakeText(panel->transform(), "Title", title, {0, size.y * 0.5f - 100}, {800, 120}, 64), texts, title);
  panel->gameObject()->AddComponent<Gamepad_Window>();
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// The window's buttons, top to bottom: a column, the first one focused on opening.
void Buttons(GameObject* window, const std::vector<ui::Button*>& column) {
  screen::Column(column);
  // An empty column leaves initButton as it was, since calling front() on an empty vector is
  // undefined.
  if (auto* entry = window->GetComponent<Gamepad_Window>(); entry && !column.empty())
    entry->initButton = column.front()->gameObject();
}

// The label is both the text first shown and the key for the table, so rewording one means
// changing its entry in level.txt too.
ui::Button* WindowButton(Transform* parent, const std::string& name, const LanguageTable& texts, const char* label,
                         Vector2 pos, std::function<void()> onClick) {
  ui::Button* b = screen::MakeFocusButton(parent, name, label, pos, {440, 100}, std::move(onClick));
  screen::Translate(b, texts, label);
  return b;
}

// A HUD counter: an icon tagged for the level with its number beside it.
Animator* Counter(Transform* canvas, const std::string& tag, const LanguageTable& texts, const char* label,
                  hud::Row row, HudIcon look, const Color& tint) {
  using namespace screen;
  ui::Image* icon = MakeImage(canvas, tag, {hud::kIconX, hud::RowY(row)}, Vector2(hud::kIconSize), tint);
  hud::Pin(icon, hud::kTopLeft);
  SetHudIcon(icon, look);
  icon->gameObject()->SetTag(tag);
  icon->raycastTarget = false;
  // The count comes first: the level writes to the first text inside the icon.
  DarkEdge(MakeText(icon->transform(), "Count", "0", hud::kCountAt, hud::kCountSize, 40, ui::TextAnchor::MiddleLeft));
  ui::Text* name = MakeText(icon->transform(), "Label", label, hud::kLabelAt, hud::kLabelSize, 22, ui::TextAnchor::MiddleLeft);
  name->color = {1, 1, 1, 0.95f};
  DarkEdge(name);
  Translate(name, texts, label);
  return PopUpAnimator(icon->gameObject(), "GetCoin", "GetCoin");
}

void BuildWindows(LevelManager* level) {
  using namespace screen;
  ui::RectTransform* canvas = MakeCanvas("LevelCanvas", 5);
  Transform* root = canvas->transform();
  const LanguageTable texts = LevelTexts();

  level->hshot = Counter(root, "HeadShot", texts, "Headshots", hud::HeadshotRow, HudIcon::Target, {1, 0.45f, 0.4f, 1});
  level->_ballons = Counter(root, "Ballons", texts, "Balloons", hud::BalloonRow, HudIcon::Balloon, {0.95f, 0.5f, 0.85f, 1});
  level->saved = Counter(root, "Civilians", texts, "Rescued", hud::RescuedRow, HudIcon::Person, {0.55f, 0.8f, 1, 1});
  ui::Button* pauseButton = MakeFocusButton(root, "PauseButton", "II", hud::kPause, {104, 104}, [level] { level->ClickPause(); });
  hud::Pin(pauseButton, hud::kTopRight);

  ui::Image* dim = MakeOverlay(root, "BackGround", {0, 0, 0, 0.45f});
  level->backGround = dim->gameObject();
  dim->gameObject()->SetActive(false);

  ui::Image* holderImage = MakeImage(root, "WindowHolder", {0, 0}, {10, 10}, {0, 0, 0, 0});
  holderImage->raycastTarget = false;
  GameObject* holder = holderImage->gameObject();
  PopUpAnimator(holder, "WindowsHolderPopUp", "WindowsHolderPopUp");
  level->windowHolder = holder;
  Transform* h = holder->transform();

  GameObject* pause = Window(h, "Pause", texts, "Paused", {0.12f, 0.12f, 0.2f, 0.92f});
  level->pauseGO = pause;
  level->pauseTemplate = {"PauseButtons", [level, pause, texts] {
                            GameObject* box = GameObject::Create("PauseButtons");
                            box->AddComponent<ui::RectTransform>();
                            Transform* t = box->transform();
                            Buttons(pause, {WindowButton(t, "PauseContinue", texts, "CONTINUE", {0, 40},
                                                         [level] { level->ClickPause(); }),
                                            WindowButton(t, "PauseRestart", texts, "RESTART", {0, -80},
                                                         [level] { level->RestartLevel(); }),
                                            WindowButton(t, "PauseMenu", texts, "MAIN MENU", {0, -200},
                                                         [level] { level->MainMenu(); })});
                            return box;
                          }};

  // Taller than the others: the score lines and the stars sit between title and buttons.
  level->winCanvas = Window(h, "Win", texts, "Victory!", {0.15f, 0.3f, 0.15f, 0.92f}, {900, 780});
  Transform* win = level->winCanvas->transform();
  Buttons(level->winCanvas, {WindowButton(win, "WinNext", texts, "NEXT LEVEL", {0, -170}, [level] { level->NextLevel(); }),
                             WindowButton(win, "WinMenu", texts, "MAIN MENU", {0, -290}, [level] { level->MainMenu(); })});

  // Taller too: the picture and the line saying what happened sit above the buttons.
  level->loseCanvas = Window(h, "Lose", texts, "Defeat", {0.3f, 0.12f, 0.12f, 0.92f}, {900, 720});
  Transform* lose = level->loseCanvas->transform();
  Buttons(level->loseCanvas,
          {WindowButton(lose, "LoseRestart", texts, "TRY AGAIN", {0, -110}, [level] { level->RestartLevel(); }),
           WindowButton(lose, "LoseMenu", texts, "MAIN MENU", {0, -230}, [level] { level->MainMenu(); })});

  // The start shop: the shop screen, with PLAY for its exit (BACK over the power-up window); clear of the maids' panels.
  const Vector2 shopSize{1200, 820};
  // Opaque: it also opens above the power-up window, whose title would show through.
  GameObject* shop = Window(h, "Shop", texts, "Shop", {0.2f, 0.16f, 0.1f, 1}, shopSize);
  ShopScreen shopScreen = BuildShopScreen(
      shop->transform(), {.texts = &texts, .exitName = "ShopClose", .exitLabel = "PLAY",
                          .onExit = [level, shop] { level->CloseWindow(shop); }, .size = shopSize});
  shop->GetComponent<Gamepad_Window>()->initButton = shopScreen.exit->gameObject();
  // Over the power-up window the same exit goes back to it.
  auto* exitWords = shop->AddComponent<ShopExitLabel>();
  exitWords->label = shopScreen.exit->GetComponent<DisclaimerTranslat>();
  std::tie(exitWords->start.english, exitWords->start.spanish) = texts.Find("PLAY");
  std::tie(exitWords->over.english, exitWords->over.spanish) = texts.Find("BACK");
  level->shoop = shop;

  // Gold short in the power-up window: the shop screen above it, or a gold video.
  // Smaller than the power-up window and opaque, so it reads as a question above it.
  GameObject* offer = Window(h, "ShopOrVideo", texts, "Not enough gold", {0.2f, 0.16f, 0.1f, 1}, {800, 560});
  auto* shopOrVideo = offer->AddComponent<ShopAndVideo>();
  shopOrVideo->shop = shop;
  Ref<ShopAndVideo> sv = shopOrVideo;
  Transform* o = offer->transform();
  auto offerButton = [&](const char* name, const char* label, float y, std::function<void()> click) {
    ui::Button* b = MakeFocusButton(o, name, label, {0, y}, {660, 100}, std::move(click));
    Translate(b, texts, label);
    return b;
  };
  Buttons(offer, {offerButton("OfferShop", "SHOP", 50, [sv] { if (sv) sv->Shop(); }),
                  offerButton("OfferVideo", "WATCH A VIDEO: +200 GOLD", -70, [sv] { if (sv) sv->RequestAdd(); }),
                  offerButton("OfferBack", "BACK", -190, [sv] { if (sv) sv->Exit(); })});
  ui::EventSystem::current().firstSelectedGameObject = pauseButton->gameObject();

  auto* fade = MakeOverlay(root, "FadeIn", {0, 0, 0, 1})->gameObject()->AddComponent<FadeIn>();
  fade->image = fade->GetComponent<ui::Image>();
  level->fadeIn = fade->gameObject();
}

// Sparks and puffs where arrows land, with their sounds (HitEffects).
void BuildHitEffects() {
  GameObject* go = GameObject::Create("HitEffects");
  auto* fx = go->AddComponent<HitEffects>();
  struct Look {
    Surface surface;
    ParticleSettings settings;
    const char* sound;
  };
  const Look looks[] = {{Surface::Flesh, ParticlePresets::FleshHit(), "arrow_hit_flesh"},
                        {Surface::Wood, ParticlePresets::WoodHit(), "arrow_hit_wood"},
                        {Surface::Ground, ParticlePresets::GroundHit(), "arrow_hit_ground"},
                        {Surface::Stone, ParticlePresets::StoneHit(), "arrow_hit_stone"}};
  for (const Look& l : looks) {
    GameObject* e = GameObject::Create(std::string("Hit_") + SurfaceName(l.surface), go->transform());
    auto* burst = e->AddComponent<ParticleSystem>();
    burst->settings = l.settings;
    fx->bursts[static_cast<std::size_t>(l.surface)] = burst;
    fx->clips[static_cast<std::size_t>(l.surface)] = GameSounds::Get(l.sound);
  }
  auto* flash = GameObject::Create("HeadshotFlash", go->transform())->AddComponent<ParticleSystem>();
  flash->settings = ParticlePresets::HeadshotFlash();
  fx->headshotFlash = flash;
  for (int i = 0; i < 4; ++i) {
    auto* voice = GameObject::Create("HitVoice" + std::to_string(i), go->transform())->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->spatialBlend = 1;
    voice->minDistance = 25;  // the field lies 20 to 90 m from the wall: heard there
    fx->voices.emplace_back(voice);
  }
}

void BuildMusic(LevelManager* level) {
  // Looping tracks get a source each. The win, defeat, crow and pop-up sounds below are stored as
  // bare clips, with no source made for them here.
  auto music = [](const char* clip, bool play) {
    GameObject* go = GameObject::Create("MusicSource");
    auto* a = go->AddComponent<AudioSource>();
    a->clip = GameSounds::Get(clip);
    a->loop = true;
    a->volume = 0.6f;
    a->playOnAwake = play;
    return a;
  };
  level->musicSouurce = music("music_level", false);  // the level starts it once the settings hold
  level->musicTension = music("music_tension", false);
  level->winMusic = GameSounds::Get("music_win");
  level->winClapping = GameSounds::Get("win_clapping");
  level->loseBoo = GameSounds::Get("defeat");
  level->crow = GameSounds::Get("crow");
  level->openPopUp = GameSounds::Get("popup_open");
  level->closePopUp = GameSounds::Get("popup_close");
}

}  // namespace

void BuildLevelScene(const std::filesystem::path& layoutFile) {
  LevelLayout layout;
  // A file that cannot be used leaves the built-in layout, so a scene is built either way.
  // Creatures wait until afterwards because the manager they are given is created by that build. A
  // caller that passes a LevelLayout directly gets no creatures from here.
  LoadLevelLayout(layoutFile, layout);
  BuildLevelScene(layout);
  BuildCreatures(LevelManager::instance, LoadCreatures(layoutFile));
}

void BuildLevelScene(int number) { BuildLevelScene(LevelLayoutFile(number)); }

void BuildLevelScene(const LevelLayout& layout) {
  EnsureProfileObjects();
  BuildGround(layout.castle);
  BuildVillage(layout, {.halfWidth = kFieldHalfWidth, .nearZ = -6, .farZ = kFieldDepth});
  BuildDebris();

  GameObject* levelObject = GameObject::Create("LevelManager");
  levelObject->transform()->SetPosition({0, -20, 60});  // the pool waits out of sight
  levelObject->AddComponent<AudioSource>()->playOnAwake = false;
  auto* level = levelObject->AddComponent<LevelManager>();
  level->zombieAmount = layout.zombieAmount;
  level->zombieSpawnRate = layout.zombieSpawnRate;
  level->minSpawnRate = layout.minSpawnRate;
  level->zombieToDoor = layout.zombieToDoor;
  level->Stars = layout.stars;
  level->zombieTemplate = ZombieTemplate();
  for (const SpawnSpec& s : layout.spawns) level->spawnPoints.push_back({{s.x, 0, s.z}, Quat::Euler(0, s.yaw, 0)});
  if (level->spawnPoints.empty()) level->spawnPoints.push_back({{0, 0, SpawnSpec{}.z}, Quat::Euler(0, SpawnSpec{}.yaw, 0)});

  ArcheryRigOptions options;
  options.testPC = true;
  ArcheryRig rig = BuildArcheryRig({0, layout.castle.height + 1.6f, -0.6f}, 0, options);
  rig.rig->AddComponent<PointerCapture>();
  if (rig.hud) rig.hud->AddComponent<HideUIElements>();
  level->bow = rig.bow;
  if (rig.camera) rig.camera->gameObject()->AddComponent<CameraShake>()->target = rig.camera;
  BuildHitEffects();

  BuildCourtyard(level, layout);
  BuildBarricades(layout);
  VillageHouses looks(layout.look.season);
  for (std::size_t i = 0; i < layout.houses.size(); ++i)
    looks.Dress(BuildHouse(layout.houses[i], static_cast<int>(i)), static_cast<int>(i), layout.look.propSeed);
  looks.Build();
  DressObstacles();
  BuildMusic(level);
  BuildWindows(level);
  BuildPowerUps(level, rig);
  BuildLevelPeople(level, layout.people);
  // The map's ground takes the season and the light of the field it shows.
  if (GameObject* map = GameObject::FindWithTag("Minimap"))
    if (auto* cam = map->GetComponent<Camera>()) cam->backgroundColor = minimap::GroundOf(layout.look.season, layout.look.timeOfDay);
}

}  // namespace wb
