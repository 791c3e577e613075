// "MainMenu". Sections:
//   1. Village: ground, paths, houses, trees, the wall, the zombies' goal
//   2. Menu zombies: the template and the spawner with its points
//   3. Camera, posts and the menu object (window stack + menu camera)
//   4. UI helpers: windows, close buttons, explicit neighbours
//   5. Windows, one builder each (texts in the order of their table in assets/lang/)
//   6. The main panel and the wiring of everything
#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MinigameSelectorWindow.h"

#include <string>
#include <vector>

#include "menus/BackGround.h"
#include "menus/CameraMenu.h"
#include "menus/ChangeRescue.h"
#include "menus/ChangeRescueHandler.h"
#include "menus/GamePad_SelectedButton.h"
#include "menus/GamepadManager.h"
#include "menus/Gamepad_Window.h"
#include "menus/Level.h"
#include "menus/LevelSelectorManager.h"
#include "menus/MenuSpawn.h"
#include "menus/MusciButton.h"
#include "menus/MusicSource.h"
#include "menus/PingPongScale.h"
#include "menus/SensibilitySetUp.h"
#include "menus/Settings.h"
#include "menus/ComfortSettings.h"
#include "menus/ControlsMenu.h"
#include "menus/SuchMoveZombie.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImagePainter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Shadow.h"
#include "common/Inputs.h"
#include "menus/DisclaimerHandler.h"
#include "menus/DisclaimerTranslat.h"
#include "profile/FadeIn.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/ScreenParts.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"
#include "scenes/ShopScreen.h"
#include "shop/ShopManager.h"
#include "shop/TotalGold.h"
#include "scenes/HudIcons.h"
#include "services/GoToUpdate.h"
#include "services/MoreGameButton.h"
#include "services/MoreGames.h"
#include "services/MoreGamesBuilder.h"
#include "services/MoreGamesSetUp.h"
#include "services/RemoteTest.h"
#include "services/Share.h"
#include "services/Valoracion.h"
#include "tutorial/LenguageManager.h"

namespace wb {

namespace {

using P = MeshBuilder;
using namespace screen;

// --- 1. Village ---------------------------------------------------------------

using namespace palette;

// Sets the light and the haze for the whole scene. The settings belong to the render world and are
// only borrowed here by reference, so what this function writes stays in force after it returns.
void BuildLook() {
  RenderSettings& s = RenderWorld::Get().settings();
  // Assigning a fresh value first drops whatever was in the shared settings before. The reset has
  // to come before the three values below, or it would wipe them.
  s = RenderSettings{};
  s.fogStart = 60;
  s.fogEnd = 200;
  s.shadowDistance = 90;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(50, 40, 0));
  sun->AddComponent<Light>();
}

// Houses stand round a square with a well (the zombies' goal); paths lead to it.
void BuildVillage(const MaterialPtr& solid) {
  // The ground is drawn around z = 10 and the walkable plane sits on the same object. Taken from
  // its centre, the 90 by 90 plane reaches x from -45 to 45 and z from -35 to 55. That holds the
  // spawn points of BuildSpawner, whose outermost are x = 42 and z = 50, so keep the two in step
  // when you move either.
  GameObject* ground = Place("Ground", GroundMesh(140), solid, {0, 0, 10});
  auto* walk = ground->AddComponent<NavWalkable>();
  walk->shape = NavWalkable::Shape::Plane;
  walk->size = {90, 0, 90};
  MeshPtr path = PathMesh();
  // One path mesh makes three pieces through its scale and yaw. The first road runs 80 along z,
  // the second is turned 90 degrees so that its 70 run along x, and the square is turned 45 so
  // that it lies as a diamond where they cross at z = 14.
  Place("Road", path, solid, {0, 0, 10}, 0, {4, 1, 80});
  Place("Road", path, solid, {0, 0, 14}, 90, {4, 1, 70});
  Place("Square", path, solid, {0, 0, 14}, 45, {13, 1, 13});

  GameObject* well = Place("Well",
                           P().AddCylinder(P::Place({0, 0.5f, 0}, {2.2f, 0.5f, 2.2f}), kStone)
                               .AddBox(P::Place({0, 2.2f, 0}, {2.6f, 0.25f, 2.6f}), kWood)
                               .AddBox(P::Place({-1.1f, 1.3f, 0}, {0.2f, 1.8f, 0.2f}), kWood)
                               .AddBox(P::Place({1.1f, 1.3f, 0}, {0.2f, 1.8f, 0.2f}), kWood)
                               .Build(),
                           solid, {0, 0, 14});
  // The tag is what marks this object out from the rest of the scenery. A lookup by tag has to
  // match these letters exactly, so the spelling must not be tidied up in one place alone.
  well->SetTag("Ballons");

  // Three meshes, one per roof colour, serve all twelve houses: house i takes mesh i % 3, so
  // houses 0, 3, 6 and 9 share the first roof. The spots go in pairs mirrored in x.
  const MeshPtr houses[] = {HouseMesh(kRoofs[0]), HouseMesh(kRoofs[1]), HouseMesh(kRoofs[2])};
  const Vector3 spots[] = {{-10, 0, 3}, {10, 0, 3}, {-10, 0, 25}, {10, 0, 25}, {-22, 0, 6}, {22, 0, 6},
                           {-22, 0, 22}, {22, 0, 22}, {-9, 0, 38}, {9, 0, 38}, {-30, 0, 36}, {30, 0, 36}};
  for (int i = 0; i < 12; ++i) {
    const Vector3& at = spots[i];
    // The two sides of the village are turned a quarter turn in opposite directions, so house 0 at
    // x = -10 gets 90 and house 1 at x = 10 gets -90. The random part added below shifts this by
    // at most 6 degrees either way.
    float yaw = at.x < 0 ? 90.0f : -90.0f;
    GameObject* h = Place("House_" + std::to_string(i), houses[i % 3], solid, at, yaw + Random::Range(-6.0f, 6.0f));
    // The obstacle keeps the agents from walking through the house. Its box is 3 high with its
    // centre at 1.5, so it runs from the ground up to 3. Raising the height without the centre
    // would sink it into the ground.
    auto* ob = h->AddComponent<NavObstacle>();
    ob->center = {0, 1.5f, 0};
    ob->size = {4.4f, 3, 5.4f};
  }

  MeshPtr wall = WallMesh();
  // Thirteen segments, 6 apart, have their centres from x = -36 to x = 36. The towers at x = -40
  // and x = 40 close the two ends, so a change to the count or the spacing moves where they
  // belong.
  for (int i = -6; i <= 6; ++i) Place("Wall", wall, solid, {i * 6.0f, 0, -16});
  MeshPtr tower = TowerMesh();
  Place("Tower", tower, solid, {-40, 0, -16});
  Place("Tower", tower, solid, {40, 0, -16});

  MeshPtr pine = PineMesh();
  MeshPtr oak = OakMesh();
  for (int i = 0; i < 70; ++i) {
    float x = Random::Range(-70.0f, 70.0f), z = Random::Range(-8.0f, 90.0f);
    // A tree that lands inside is pushed outward by 36 instead of being drawn again, so the loop
    // ends after exactly 70 trees. For example x = 10, z = 20 moves to x = 46, and x = -5 moves to
    // -41. The result lies between 36 and 72 from the middle. Trees with z of 46 or more stay
    // where they fell.
    if (std::abs(x) < 36 && z < 46) x += x < 0 ? -36 : 36;  // the village itself stays clear
    float s = Random::Range(0.8f, 1.5f);
    // i % 3 is zero for every third tree, which becomes an oak; the other two are pines. Over 70
    // trees that makes 24 oaks and 46 pines.
    Place("Tree", i % 3 ? pine : oak, solid, {x, 0, z}, Random::Range(0.0f, 360.0f), Vector3(s));
  }
  MeshPtr barrel = BarrelMesh();
  MeshPtr flower = FlowerMesh();
  const Color petals[] = {{1, 0.55f, 0.6f, 1}, {1, 0.9f, 0.4f, 1}, {0.7f, 0.6f, 1, 1}};
  for (int i = 0; i < 90; ++i) {
    float x = Random::Range(-34.0f, 34.0f), z = Random::Range(-10.0f, 44.0f);
    // Props within 3 of the middle line are moved 3 outward, which keeps them off the long road: x
    // = 1 becomes 4 and x = -2 becomes -5. Only x is tested, so the cross road and the square are
    // not kept clear by this.
    if (std::abs(x) < 3) x += x < 0 ? -3 : 3;
    GameObject* go = Place("Prop", i % 4 == 0 ? barrel : flower, solid, {x, 0, z});
    // Every fourth prop is a barrel and keeps its own look. The rest are flowers sharing one mesh,
    // so the petal colour is set on the renderer of each flower, not on the mesh. Flowers cast no
    // shadow, which spares the shadow pass about 67 small objects.
    if (i % 4) {
      go->GetComponent<MeshRenderer>()->color = petals[i % 3];
      go->GetComponent<MeshRenderer>()->castShadows = false;
    }
  }
}

// --- 2. Menu zombies -----------------------------------------------------------

Template ZombieTemplate(const MaterialPtr& solid) {
  // The meshes, the controller and the sounds are made once, here, and the build function below
  // captures shared pointers to them. Each zombie it builds reuses them, and they stay alive after
  // this function returns. Creating them inside the build function would make a new set for each
  // zombie.
  auto bodies = std::make_shared<std::vector<MeshPtr>>();
  const Color rags[] = {{0.45f, 0.40f, 0.55f, 1}, {0.40f, 0.48f, 0.36f, 1}, {0.55f, 0.42f, 0.32f, 1}};
  // The bodies have the same shape and size and differ only in colour, so one can replace another
  // on a living zombie without moving the head or touching the agent.
  for (const Color& c : rags) bodies->push_back(P().AddCapsule(P::Place({0, 0.75f, 0}, {0.55f, 0.45f, 0.45f}), c, 8).Build());
  MeshPtr head = P().AddSphere(P::Place({0, 1.6f, 0}, {0.42f, 0.42f, 0.42f}), Color{0.55f, 0.78f, 0.45f, 1}, 8, 5).Build();
  auto controller = std::make_shared<AnimatorController>("menu_zombie");
  controller->AddFloat("walk", 0);
  controller->AddState("Walk", StateDef{.length = 1.2f, .pose = PoseStyle::ZombieWalk});
  std::vector<AudioClipPtr> steps = {GameSounds::Get("bull_step"), GameSounds::Get("zombie_groan_1")};
  Template t;
  t.name = "MenuZombie";
  t.build = [bodies, head, controller, steps, solid] {
    GameObject* z = GameObject::Create("MenuZombie");
    // A new zombie wears the first body. SuchMoveZombie receives the three meshes together with
    // the renderer that shows them, which is what it needs to change the look.
    GameObject* body = Place("Body", (*bodies)[0], solid, {0, 0, 0}, 0, Vector3(1), z->transform());
    Place("Head", head, solid, {0, 0, 0}, 0, Vector3(1), z->transform());
    auto* agent = z->AddComponent<NavMeshAgent>();
    agent->speed = 1.2f;
    agent->radius = 0.4f;
    z->AddComponent<Animator>()->SetController(controller);
    auto* source = z->AddComponent<AudioSource>();
    // The source has no clip at this point, and the step sounds go to SuchMoveZombie instead, so
    // nothing must start by itself when the zombie is created.
    source->playOnAwake = false;
    source->spatialBlend = 0;
    auto* such = z->AddComponent<SuchMoveZombie>();
    such->aspects = *bodies;
    such->meshRenderer = body->GetComponent<MeshRenderer>();
    such->walking = steps;
    such->mat = solid;
    return z;
  };
  return t;
}

// Makes the spawner for the zombies that wander behind the menu. The points are handed over only
// as children of the spawner's object: no list is passed, so any other child added to it would
// stand among them. They exist before the component is added.
void BuildSpawner(const MaterialPtr& solid) {
  GameObject* spawn = GameObject::Create("MenuSpawn");
  spawn->transform()->SetPosition({0, 0, 50});
  const Vector3 points[] = {{-30, 0, 48}, {30, 0, 48}, {-42, 0, 14}, {42, 0, 14}, {0, 0, 50}, {-40, 0, -4}, {40, 0, -4}};
  for (const Vector3& p : points) GameObject::Create("Point", spawn->transform())->transform()->SetPosition(p);
  auto* s = spawn->AddComponent<MenuSpawn>();
  // The pool size is the figure to watch for cost, since each zombie brings an agent, an animator
  // and an audio source of its own.
  s->minumTime = 1.5f;
  s->maxTime = 4;
  s->poolSize = 12;
  s->zombie = ZombieTemplate(solid);
}

// --- 3. Camera, posts and the menu object ---------------------------------------------

GameObject* Post(const std::string& name, Vector3 at, Vector3 euler) {
  // A post is an empty object whose position and rotation are a view for the camera. The angles
  // are in degrees, the first one tilting the view down: {46, 0, 0} looks down at 46 degrees.
  GameObject* p = GameObject::Create("Post_" + name);
  p->transform()->SetPositionAndRotation(at, Quat::Euler(euler.x, euler.y, euler.z));
  return p;
}

// The camera's views, one for each screen that has its own. They are built in one place and copied
// one by one into CameraMenu by BuildMainMenuScene, so a new view needs a field here, a post below
// and an assignment there.
struct Posts {
  GameObject *menu, *levels, *moreGames, *settings, *info, *shop, *selector, *minigame;
};

Posts BuildCameraAndPosts() {
  Posts p{};
  p.menu = Post("Menu", {0, 30, -26}, {46, 0, 0});
  p.selector = Post("ModeSelector", {-8, 16, -6}, {40, 20, 0});
  p.levels = Post("LevelSelector", {14, 12, -4}, {32, -24, 0});
  p.settings = Post("Settings", {-20, 9, 10}, {22, 60, 0});
  p.info = Post("Information", {18, 8, 34}, {18, -120, 0});
  p.shop = Post("Shop", {-14, 6, 34}, {14, 140, 0});
  p.minigame = Post("Minigame", {0, 20, 52}, {40, 180, 0});
  // This view hangs 40 above the square at z = 14 and looks almost straight down on it.
  p.moreGames = Post("MoreGames", {0, 40, 14}, {88, 0, 0});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // The camera starts exactly on the menu post, the same one CameraMenu is given as its menu view,
  // so the first frame already shows the right picture and there is no way to travel.
  cam->transform()->SetPositionAndRotation(p.menu->transform()->position(), p.menu->transform()->rotation());
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 55;
  // The far plane lies well beyond the distance where the fog ends (200), so distant scenery is
  // lost in the fog before it could be cut off at the plane.
  c->farClipPlane = 400;
  return p;
}

// The music is prepared but not started here: playing on wake is off. The same audio source is
// later given to CameraMenu, which is why the object is returned.
GameObject* BuildMusic() {
  GameObject* m = GameObject::Create("MusicSource");
  auto* a = m->AddComponent<AudioSource>();
  a->clip = GameSounds::Get("music_menu");
  a->loop = true;
  a->playOnAwake = false;
  a->volume = 0.6f;
  m->AddComponent<MusicSource>();
  return m;
}

// --- 4. UI helpers ------------------------------------------------------------------

constexpr Color kPanel{0.16f, 0.13f, 0.20f, 1}, kGold{0.95f, 0.85f, 0.55f, 1}, kInk{0.93f, 0.92f, 0.88f, 1};

// A plain function, so it can be passed directly as the press handler of a button or as a
// callback. It looks the stack up at the moment of the press, because the GamepadManager is added
// only after the windows and their buttons have been built.
void CloseTop() {
  if (GamepadManager::instance) GamepadManager::instance->CloseWindows();
}

// The single way a button here opens a window: click sound, window on the stack, then the button
// is remembered so that the focus can return to it on closing. Without a stack or a window nothing
// happens, not even the sound. A null `from` opens the window without remembering a button.
void Open(GameObject* window, GameObject* from) {
  GamepadManager* stack = GamepadManager::instance.get();
  if (!stack || !window) return;
  stack->Click();
  stack->OpenWindow(window);
  if (from) stack->SaveCurrentButton(from);
}

// The button of that name inside `window` opens `target`.
void LeadTo(GameObject* window, const char* button, GameObject* target) {
  // If the window, the child or its button component is missing, this returns quietly and the
  // button simply leads nowhere, so a renamed button has to be renamed in the call too. The
  // listener holds Refs, and Open checks the target again on each press.
  Transform* t = window ? window->transform()->Find(button) : nullptr;
  auto* b = t ? t->gameObject()->GetComponent<ui::Button>() : nullptr;
  if (!b) return;
  Ref<GameObject> to = target, from = t->gameObject();
  b->onClick.AddListener([to, from] { Open(to.get(), from.get()); });
}

// Left and right walk the row in order.
void Row(const std::vector<ui::Button*>& row) {
  // Links each button with the next one. The test is written as i + 1 < size because size() - 1
  // would wrap round to a huge number on an empty row. A row of one or none gets no links, and the
  // ends are not joined to each other. Only Right is named, so the way back rests on Link.
  for (std::size_t i = 0; i + 1 < row.size(); ++i) Link(row[i], ui::MoveDirection::Right, row[i + 1]);
}

// A window: its panel, focus entry and language table; a title on top.
// Every screen's table sits on the canvas's "LanguageTables", which always runs
// (the windows start switched off).
void AddTable(GameObject* screen, const std::string& table) {
  // Climbs from the screen to the topmost parent and looks among its children for the object that
  // holds the tables. The screen must therefore already hang under the canvas, and
  // "LanguageTables" must already exist. Otherwise the function returns without a word and the
  // screen gets no table.
  Transform* root = screen->transform();
  while (root->parent()) root = root->parent();
  GameObject* tables = nullptr;
  for (Transform* c : root->children())
    if (c->gameObject()->name() == "LanguageTables") tables = c->gameObject();
  if (!tables) return;
  // Every screen adds its own manager to the one shared object, and the `screen` field tells them
  // apart.
  auto* m = tables->AddComponent<LenguageManager>();
  m->miTxt = table;
  m->screen = screen;
}

// Builds the frame shared by the windows in this file and returns the panel's transform, to which
// the caller adds its contents. The panel is made under its holder first, since AddTable climbs
// from it to the canvas. The window is left switched on; BuildWindows switches it off once
// everything is wired.
Transform* MakeWindow(Transform* holder, const std::string& name, Vector2 size, const std::string& table,
                      const std::string& title) {
  ui::Image* panel = MakeImage(holder, name, {0, 0}, size, kPanel);
  panel->gameObject()->AddComponent<Gamepad_Window>();
  // A nested window shares the panel colour of the one below; its shadow sets it apart.
  auto* shade = panel->gameObject()->AddComponent<ui::Shadow>();
  shade->effectColor = {0, 0, 0, 0.75f};
  shade->effectDistance = {18, -18};
  AddTable(panel->gameObject(), table);
  // The band is 120 high and its centre lies 60 below the top edge, so it sits flush with it. In a
  // window 700 high the centre is at y = 290 and the band runs from 230 to 350. Contents should
  // stay below that.
  ui::Image* band = MakeImage(panel->transform(), "Band", {0, size.y / 2 - 60}, {size.x, 120}, {0.55f, 0.25f, 0.22f, 1});
  band->raycastTarget = false;
  ui::Text* t = MakeText(band->transform(), "Title", title, {0, 0}, {size.x - 60, 110}, 58);
  t->color = kGold;
  t->fontStyle = ui::FontStyle::Bold;
  return panel->transform();
}

ui::Text* Body(Transform* window, const std::string& text, Vector2 pos, Vector2 size, int fontSize = 40) {
  ui::Text* t = MakeText(window, "Text", text, pos, size, fontSize);
  t->color = kInk;
  return t;
}

void SetFirst(Transform* window, ui::Button* first) {
  // The window must come from MakeWindow, which adds the Gamepad_Window used here without a check.
  // The button stored is the one that receives the focus when the window opens.
  window->gameObject()->GetComponent<Gamepad_Window>()->initButton = first->gameObject();
}

// Makes a picture in memory and lets the caller's function draw on it. The function runs before
// this one returns, so it may capture local values by reference.
ImagePtr Painted(const std::string& name, int w, int h, const std::function<void(wb::Image&)>& paint) {
  ImagePtr img = ui::ImagePainter::Create(w, h);
  paint(*img);
  img->name = name;
  img->Touch();
  return img;
}

// --- 5. Windows ----------------------------------------------------------------------

struct Windows {
  // Plain pointers to the windows, filled by BuildWindows and read by the main panel and the scene
  // wiring. A window added here also belongs in the list at the end of BuildWindows that switches
  // them off, or it would be showing from the start.
  GameObject *disclaimer, *rescue, *mode, *levels, *locked, *settings, *moreSettings, *controls, *info, *shop, *minigame, *moreGames, *exit,
      *rate, *update;
  // Unlike the fields above, this and the next one are buttons inside the mode selector.
  // BuildModeSelector stores them because the windows they lead to do not exist yet when it runs.
  GameObject* levelsButton;
  GameObject* minigamesButton;  // returns the focus when the minigame selector closes
};

GameObject* BuildDisclaimer(Transform* holder, DisclaimerHandler& handler) {
  Transform* w = MakeWindow(holder, "DisclaimerWindow", {1300, 700}, "disclaimer.txt", "WARNING");
  ui::Text* t = Body(w, "", {0, 40}, {1150, 360});
  t->gameObject()->SetName("Disclaimer");
  // Both wordings are kept on this component, which writes the chosen one into the text, so the
  // warning itself is changed here.
  auto* tr = t->gameObject()->AddComponent<DisclaimerTranslat>();
  tr->text = t;
  tr->english = "This game contains cartoon violence against zombies. Do you want to continue?";
  tr->spanish = "Este juego contiene violencia de dibujos animados contra zombis. ¿Quieres continuar?";
  Ref<DisclaimerHandler> h = &handler;
  // The handler exists before the window and is captured as a Ref, so a press after the handler
  // has gone does nothing.
  ui::Button* accept = MakeFocusButton(w, "Accept", "ACCEPT", {-250, -230}, {400, 110}, [h] { if (h) h->AcceptDisclaimer(); });
  ui::Button* cancel = MakeFocusButton(w, "Cancel", "EXIT", {250, -230}, {400, 110}, [h] { if (h) h->CancelDisclaimer(); });
  Row({accept, cancel});
  SetFirst(w, accept);
  return w->gameObject();
}

// The coordinates assume a picture of 128 by 128. Later shapes cover earlier ones, so the order
// matters: robe, head over its tip, crown over the head, then the beard. The beard runs from y =
// 38 to 58, over the lower part of the head (which ends at 50) and the top of the robe.
void PaintFigure(wb::Image& img, bool princess) {
  Color robe = princess ? Color{0.95f, 0.55f, 0.75f, 1} : Color{0.75f, 0.18f, 0.20f, 1};
  ui::ImagePainter::FillPolygon(img, {{64, 40}, {20, 118}, {108, 118}}, robe);
  ui::ImagePainter::FillCircle(img, 64, 34, 16, {1.0f, 0.84f, 0.70f, 1});
  ui::ImagePainter::FillPolygon(img, {{46, 22}, {50, 6}, {57, 16}, {64, 4}, {71, 16}, {78, 6}, {82, 22}},
                                {1, 0.82f, 0.2f, 1});
  if (!princess) ui::ImagePainter::FillRoundedRect(img, 52, 38, 24, 20, 8, {0.95f, 0.95f, 0.95f, 1});  // the beard
}

GameObject* BuildRescue(Transform* holder) {
  Transform* w = MakeWindow(holder, "RescueSelector", {1300, 760}, "rescue.txt", "WHO WILL YOU RESCUE?");
  Body(w, "Choose who waits for you in the castle.", {0, 190}, {1100, 80});
  auto choice = [&](const std::string& name, const std::string& label, float x, bool princess) {
    // The button is made with an empty press handler because the component that must answer the
    // press can only be added once the button exists. The real listener follows as soon as there
    // is something to refer to. Several buttons below are built in this same way.
    ui::Button* b = MakeFocusButton(w, name, label, {x, -110}, {380, 420}, [] {});
    auto* c = b->gameObject()->AddComponent<ChangeRescue>();
    c->isPrincess = princess;
    Ref<ChangeRescue> rc = c;
    b->onClick.AddListener([rc] {
      if (GamepadManager::instance) GamepadManager::instance->Click();
      if (rc) rc->OnClick();
    });
    // The label is moved to the foot of the button to make room for the picture. The button
    // reaches from -210 to 210; the label now spans -205 to -115 and the picture -90 to 170, so
    // they do not overlap.
    ui::Text* label_ = b->GetComponentInChildren<ui::Text>(true);
    label_->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -160};
    label_->GetComponent<ui::RectTransform>()->sizeDelta = {380, 90};
    ui::Image* pic = MakeImage(b->transform(), "Picture", {0, 40}, {260, 260}, kWhite);
    pic->raycastTarget = false;
    pic->sprite = Painted(name, 128, 128, [princess](wb::Image& img) { PaintFigure(img, princess); });
    return b;
  };
  ui::Button* princess = choice("Princess", "PRINCESS", -230, true);
  ui::Button* king = choice("King", "KING", 230, false);
  Row({princess, king});
  SetFirst(w, princess);
  return w->gameObject();
}

GameObject* BuildModeSelector(Transform* holder, Windows& win) {
  Transform* w = MakeWindow(holder, "ModeSelector", {1000, 700}, "modeselector.txt", "CHOOSE A MODE");
  ui::Button* levels = MakeFocusButton(w, "Levels", "LEVELS", {0, 110}, {560, 120}, [] {});
  ui::Button* games = MakeFocusButton(w, "Minigames", "MINIGAMES", {0, -40}, {560, 120}, [] {});
  ui::Button* back = MakeFocusButton(w, "ModeSelectorClose", "BACK", {0, -230}, {360, 100}, CloseTop);
  Link(levels, ui::MoveDirection::Down, games);
  Link(games, ui::MoveDirection::Down, back);
  SetFirst(w, levels);
  // Handed back through `win`, because the level and minigame windows are built after this one.
  // BuildWindows connects these two buttons at its end.
  win.levelsButton = levels->gameObject();
  win.minigamesButton = games->gameObject();
  return w->gameObject();
}

GameObject* BuildLockedLevel(Transform* holder) {
  // Covers the whole grid of cells (no slivers of them at its sides) and holds the
  // English line in one row; it stops, shadow and all, above the page lights.
  Transform* w = MakeWindow(holder, "LockedLevel", {1300, 470}, "lockedlevel.txt", "LOCKED LEVEL");
  // With this centre the window spans y from -225 to 245, and its shadow reaches down to -243. The
  // cells under it span -215 to 235, and the page lights start at -257, so both limits hold with
  // little to spare.
  w->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition = {0, 10};  // the grid's own centre
  Body(w, "Win the level before it to open this one.", {0, 15}, {960, 130});
  ui::Button* ok = MakeFocusButton(w, "LockedLevelClose", "OK", {0, -145}, {300, 100}, CloseTop);
  SetFirst(w, ok);
  return w->gameObject();
}

// Draws a new picture on each call. A caller that needs many stars should ask once and share the
// result, as BuildLevelSelector does with its cells.
ImagePtr StarPicture(bool filled) {
  return Painted(filled ? "star" : "star_empty", 64, 64, [filled](wb::Image& img) {
    ui::ImagePainter::FillStar(img, 32, 32, 30, 13, 5, filled ? Color{1, 0.82f, 0.2f, 1} : Color{0, 0, 0, 0.35f});
  });
}

ImagePtr LockPicture() {
  return Painted("lock", 64, 64, [](wb::Image& img) {
    // The ring is drawn first so that the body covers its lower half and leaves only the shackle
    // showing. The keyhole goes on last.
    ui::ImagePainter::StrokeCircle(img, 32, 24, 13, 5, {0.85f, 0.85f, 0.88f, 1});
    ui::ImagePainter::FillRoundedRect(img, 14, 26, 36, 30, 5, {0.85f, 0.85f, 0.88f, 1});
    ui::ImagePainter::FillCircle(img, 32, 40, 4, {0.2f, 0.2f, 0.25f, 1});
  });
}

// One cell: its number, five star places (empty frame and stars) and the lock.
Level* BuildCell(Transform* contents, int n, Vector2 pos, const ImagePtr& star, const ImagePtr& empty,
                 const ImagePtr& lock) {
  ui::Button* b = MakeButton(contents, "Level_" + std::to_string(n), std::to_string(n), pos, {220, 200}, [] {});
  // The label is taken while it is the only text under the button. It is raised by 25 to leave the
  // lower part of the cell for the stars.
  ui::Text* number = b->GetComponentInChildren<ui::Text>(true);
  number->fontStyle = ui::FontStyle::Bold;
  FocusTints(*b);
  number->fontSize = 64;
  number->GetComponent<ui::RectTransform>()->anchoredPosition = {0, 25};
  b->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 8;
  auto* cell = b->gameObject()->AddComponent<Level>();
  cell->levelID = n;
  // This image is fully transparent and serves only as a parent, so that the star places can be
  // switched as one through `emptyStars`.
  ui::Image* frame = MakeImage(b->transform(), "EmptyStars", {0, -55}, {200, 40}, {0, 0, 0, 0});
  frame->raycastTarget = false;
  for (int i = 0; i < 5; ++i) {
    // The places lie 40 apart, at -80, -40, 0, 40 and 80. In each one the empty star is made first
    // and the filled star on the same spot after it, so the filled one covers it when shown. Only
    // the filled ones go into `starsHolder`, in order from left to right.
    ui::Image* e = MakeImage(frame->transform(), "Empty", {-80.0f + 40 * i, 0}, {36, 36}, kWhite);
    e->sprite = empty;
    e->raycastTarget = false;
    ui::Image* s = MakeImage(frame->transform(), "Star_" + std::to_string(i), {-80.0f + 40 * i, 0}, {36, 36}, kWhite);
    s->sprite = star;
    s->raycastTarget = false;
    cell->starsHolder.emplace_back(s->gameObject());
  }
  cell->emptyStars = frame->gameObject();
  // Light enough that a focused locked cell still shows its tint.
  ui::Image* shade = MakeImage(b->transform(), "Lock", {0, 0}, {220, 200}, {0.1f, 0.08f, 0.12f, 0.35f});
  shade->raycastTarget = false;
  ui::Image* icon = MakeImage(shade->transform(), "LockIcon", {0, -50}, {70, 70}, kWhite);
  icon->sprite = lock;
  icon->raycastTarget = false;
  cell->lockHolder = shade->gameObject();
  Ref<Level> rc = cell;
  // The press goes to Level whether the cell is locked or not, since the shade lets it through.
  // The choice between starting the level and showing the locked window is therefore not made in
  // this function.
  b->onClick.AddListener([rc] {
    if (rc) rc->OnClick();
  });
  return cell;
}

GameObject* BuildLevelSelector(Transform* holder, GameObject* lockedWindow, int levelCount) {
  constexpr float kPage = 1320;
  // Ten cells fill a page: 10 levels give one page, 18 give two and 21 give three. Three is the
  // most, matching the three lights the manager has, so the layout holds up to 30 levels.
  const int pages = levelCount > 10 ? (levelCount > 20 ? 3 : 2) : 1;
  Transform* w = MakeWindow(holder, "LevelSelector", {1600, 900}, "levelselector.txt", "CHOOSE A LEVEL");
  auto* manager = w->gameObject()->AddComponent<LevelSelectorManager>();
  manager->lockedLevel = lockedWindow;
  manager->speed = 6;
  // The scroll position at which the second page is in view. With two pages it is the last one, at
  // 1; with three it is the middle one, at 0.5.
  manager->position2 = pages == 2 ? 1.0f : 0.5f;

  // The pages slide inside a clipped view; the scroll bar under them carries the page position.
  ui::RectTransform* view = ui::RectTransform::Create("Pages", w);
  view->anchoredPosition = {0, 10};
  view->sizeDelta = {kPage, 520};
  view->gameObject()->AddComponent<ui::RectMask2D>();
  ui::RectTransform* contents = ui::RectTransform::Create("Contents", view->transform());
  // Anchored and pivoted at the left middle of the view, so the first page is in view at the start
  // and more pages extend to the right.
  contents->SetAnchors({0, 0.5f}, {0, 0.5f});
  contents->pivot = {0, 0.5f};
  contents->sizeDelta = {kPage * pages, 520};
  ImagePtr star = StarPicture(true), empty = StarPicture(false), lock = LockPicture();
  for (int n = 1; n <= levelCount; ++n) {
    // Level numbers start at 1, so one is taken off before splitting them into page, row and
    // column. Positions count from the centre of the whole strip. Level 13 of 18 has page 1, row 0
    // and column 2, which gives x = -1320 + 1980 + 0 = 660 and y = 125.
    int page = (n - 1) / 10, in = (n - 1) % 10, row = in / 5, col = in % 5;
    Vector2 pos{-kPage * pages / 2 + kPage * (page + 0.5f) + (col - 2) * 250.0f, row == 0 ? 125.0f : -125.0f};
    BuildCell(contents->transform(), n, pos, star, empty, lock);
  }
  manager->contents = contents->gameObject();

  ui::Image* track = MakeImage(w, "PageScroll", {0, -310}, {400, 16}, {0, 0, 0, 0.3f});
  auto* bar = track->gameObject()->AddComponent<ui::Scrollbar>();
  ui::RectTransform* handle = ui::RectTransform::Create("Handle", track->transform());
  handle->Stretch();
  handle->gameObject()->AddComponent<ui::Image>()->color = kGold;
  bar->handleRect = handle;
  // The handle takes the share of the track that one page takes of the strip, so with two pages it
  // fills half of it.
  bar->SetSize(1.0f / pages);
  bar->interactable = false;  // the arrows turn the pages; the bar only shows the way
  // The scroll rect ties the strip to the bar, and the manager is given that same bar, so changing
  // its value moves the pages. Clamped movement stops the strip at its first and last page.
  auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
  scroll->content = contents;
  scroll->vertical = false;
  scroll->movementType = ui::MovementType::Clamped;
  scroll->horizontalScrollbar = bar;
  manager->scrollbar = bar;

  Ref<LevelSelectorManager> m = manager;
  manager->left = MakeFocusButton(w, "LeftButton", "<", {-720, 10}, {110, 180}, [m] { if (m) m->RePage(); });
  manager->right = MakeFocusButton(w, "RightButton", ">", {720, 10}, {110, 180}, [m] { if (m) m->NextPage(); });
  manager->exit = MakeFocusButton(w, "LevelSelectorClose", "BACK", {0, -375}, {360, 100}, CloseTop);
  // Places for pages that do not exist keep an empty Ref, so with two pages the manager receives
  // no third light.
  Ref<GameObject> lights[3];
  for (int i = 0; i < 3 && i < pages; ++i) {
    // Centres the lights under the grid, 60 apart: two pages give -30 and 30, three give -60, 0
    // and 60. The dim dot under each light is not handed to the manager, so it still marks the
    // page when its light is off.
    float x = (i - (pages - 1) / 2.0f) * 60;
    MakeImage(w, "Dot", {x, -270}, {26, 26}, {1, 1, 1, 0.3f})->raycastTarget = false;
    ui::Image* light = MakeImage(w, "Light_" + std::to_string(i + 1), {x, -270}, {26, 26}, kGold);
    light->raycastTarget = false;
    lights[i] = light->gameObject();
  }
  manager->light1 = lights[0];
  manager->light2 = lights[1];
  manager->light3 = lights[2];
  return w->gameObject();
}

ImagePtr CheckPicture() {
  return Painted("check", 48, 48, [](wb::Image& img) {
    ui::ImagePainter::FillPolygon(img, {{6, 26}, {14, 18}, {20, 26}, {38, 6}, {44, 14}, {20, 40}}, {0.3f, 0.85f, 0.35f, 1});
  });
}

// A toggle with its "ON" and "OFF" faces.
ui::Button* Toggle(Transform* w, const std::string& name, bool isSound, Vector2 pos) {
  ui::Button* b = MakeFocusButton(w, name, "", pos, {260, 90}, [] {});
  // The button comes with a label of its own, which is switched off because two separate texts
  // stand in for it. Both are created on the same spot, so MusciButton, which receives them, has
  // to show one and hide the other.
  b->GetComponentInChildren<ui::Text>(true)->gameObject()->SetActive(false);
  auto* t = b->gameObject()->AddComponent<MusciButton>();
  t->isSound = isSound;
  ui::Text* on = MakeText(b->transform(), "On", "ON", {0, 0}, {260, 90}, 40);
  on->color = {0.1f, 0.45f, 0.15f, 1};
  ui::Text* off = MakeText(b->transform(), "Off", "OFF", {0, 0}, {260, 90}, 40);
  off->color = {0.55f, 0.12f, 0.1f, 1};
  t->On = on->gameObject();
  t->Off = off->gameObject();
  Ref<MusciButton> rt = t;
  b->onClick.AddListener([rt] {
    if (GamepadManager::instance) GamepadManager::instance->Click();
    if (rt) rt->Click();
  });
  return b;
}

GameObject* BuildSettings(Transform* holder) {
  Transform* w = MakeWindow(holder, "Settings", {1300, 1000}, "settings.txt", "SETTINGS");
  auto* settings = w->gameObject()->AddComponent<Settings>();
  // Settings plays its click through its own source on this window, while the toggles and the
  // sensitivity steps use the menu stack's click. Both are the same sound.
  settings->sound = GameSounds::Get("button_click");
  settings->source = w->gameObject()->AddComponent<AudioSource>();
  settings->source->playOnAwake = false;
  Ref<Settings> rs = settings;
  ImagePtr check = CheckPicture();

  auto label = [&](const std::string& text, float y) {
    MakeText(w, "Label", text, {-360, y}, {500, 90}, 44, ui::TextAnchor::MiddleLeft)->color = kInk;
  };
  label("Language", 250);
  ui::Button* english = MakeFocusButton(w, "English", "ENGLISH", {140, 250}, {300, 100}, [rs] {
    if (!rs) return;
    rs->Click();
    rs->English();
  });
  ui::Button* spanish = MakeFocusButton(w, "Spanish", "ESPAÑOL", {470, 250}, {300, 100}, [rs] {
    if (!rs) return;
    rs->Click();
    rs->Spanish();
  });
  // The tick must be the last child added to each language button, because the two lines after the
  // loop find it as the last child. Anything added to these buttons in between would be switched
  // in its place.
  for (ui::Button* b : {english, spanish}) {
    ui::Image* mark = MakeImage(b->transform(), "Mark", {125, 30}, {48, 48}, kWhite);
    mark->sprite = check;
    mark->raycastTarget = false;
  }
  settings->en = english->transform()->GetChild(english->transform()->childCount() - 1)->gameObject();
  settings->sp = spanish->transform()->GetChild(spanish->transform()->childCount() - 1)->gameObject();
  label("Sound", 110);
  ui::Button* sound = Toggle(w, "SoundToggle", true, {140, 110});
  label("Music", -30);
  ui::Button* music = Toggle(w, "MusicToggle", false, {140, -30});
  label("Sensitivity", -170);

  ui::RectTransform* row = ui::RectTransform::Create("Sensitivity", w);
  row->anchoredPosition = {300, -170};
  row->sizeDelta = {640, 90};
  std::vector<ui::Button*> steps;
  for (int k = 0; k < 8; ++k) {
    // Eight steps lie 80 apart, from x = -280 to x = 280, each named after its number from 0 to 7.
    // The listener passes the button itself to SensibilitySetUp.
    ui::Image* face = MakeImage(row->transform(), std::to_string(k), {-280.0f + 80 * k, 0}, {66, 84}, {0.7f, 0.64f, 0.8f, 1});
    auto* b = face->gameObject()->AddComponent<ui::Button>();
    // Faces rest at half their colour so the focused step lights up; it pulses too.
    b->colors.normalColor = {0.5f, 0.5f, 0.5f, 1};
    b->colors.highlightedColor = {0.75f, 0.75f, 0.75f, 1};
    b->colors.pressedColor = {0.6f, 0.6f, 0.6f, 1};
    b->colors.selectedColor = {1, 1, 1, 1};
    face->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 12;
    ui::Image* fill = MakeImage(face->transform(), "Image", {0, -42.0f + 4 + 4.0f * k + 20},
                                {50, 40 + 8.0f * k}, kGold);
    fill->raycastTarget = false;
    // These two lines fix the final place and size of the bar. Its height grows by 6 for each
    // step, from 30 at the first to 72 at the eighth, which still fits inside the face of 84.
    fill->GetComponent<ui::RectTransform>()->anchoredPosition = {0, 0};
    fill->GetComponent<ui::RectTransform>()->sizeDelta = {50, 30 + 6.0f * k};
    steps.push_back(b);
  }
  auto* sens = row->gameObject()->AddComponent<SensibilitySetUp>();
  Ref<SensibilitySetUp> rsens = sens;
  // A second pass over the steps, since their listeners need the component that was only just
  // added to the row.
  for (ui::Button* b : steps) {
    Ref<ui::Button> rb = b;
    b->onClick.AddListener([rsens, rb] {
      if (GamepadManager::instance) GamepadManager::instance->Click();
      if (rsens) rsens->ChangeSensibility(rb.get());
    });
  }
  Row(steps);
  ui::Button* back = MakeFocusButton(w, "SettingsClose", "BACK", {-210, -420}, {360, 100}, CloseTop);
  ui::Button* moreButton = MakeFocusButton(w, "MoreSettingsButton", "MORE", {210, -420}, {360, 100}, [] {});
  {
    Ref<GameObject> from = moreButton->gameObject();
    // The second page is read from Settings at the moment of the press. It is not known here:
    // BuildWindows stores it once both windows exist.
    moreButton->onClick.AddListener([rs, from] {
      if (rs) Open(rs->morePage.get(), from.get());
    });
  }
  // "Send anonymous statistics": stored; off empties the queue of records not yet sent.
  MakeText(w, "Label", "Send anonymous statistics", {-250, -295}, {720, 90}, 44, ui::TextAnchor::MiddleLeft)->color = kInk;
  ui::Button* stats = MakeFocusButton(w, "StatisticsToggle", "", {420, -295}, {260, 90}, [rs] {
    if (!rs) return;
    rs->Click();
    rs->Statistics();
  });
  // Looks like the sound and music toggles but does not use Toggle, because its state belongs to
  // Settings. The two faces are handed to it below.
  stats->GetComponentInChildren<ui::Text>(true)->gameObject()->SetActive(false);
  ui::Text* statsOn = MakeText(stats->transform(), "On", "ON", {0, 0}, {260, 90}, 40);
  statsOn->color = {0.1f, 0.45f, 0.15f, 1};
  ui::Text* statsOff = MakeText(stats->transform(), "Off", "OFF", {0, 0}, {260, 90}, 40);
  statsOff->color = {0.55f, 0.12f, 0.1f, 1};
  settings->statisticsOn = statsOn->gameObject();
  settings->statisticsOff = statsOff->gameObject();
  // Music lies above the sensitivity row and statistics below it. This function sets neither
  // music's Down nor statistics' Up; the two buttons are given to SensibilitySetUp instead. The
  // steps' own ways out, up to music and down to statistics, are fixed in the loop that follows.
  sens->onDown.emplace_back(music);
  sens->onUp.emplace_back(stats);
  for (ui::Button* b : steps) {
    b->navigation.selectOnUp = music;
    b->navigation.selectOnDown = stats;
  }
  Link(stats, ui::MoveDirection::Down, back);
  Row({back, moreButton});
  // Set in one direction only: from MORE the way up leads to statistics, while the way down from
  // statistics stays on BACK, as linked above.
  moreButton->navigation.selectOnUp = stats;
  Row({english, spanish});
  Link(english, ui::MoveDirection::Down, sound);
  spanish->navigation.selectOnDown = sound;
  Link(sound, ui::MoveDirection::Down, music);
  back->navigation.mode = ui::NavigationMode::Explicit;
  SetFirst(w, english);
  return w->gameObject();
}

// The controls screen: a row per action, its key and its controller button.
GameObject* BuildControls(Transform* holder) {
  Transform* w = MakeWindow(holder, "Controls", {1720, 1000}, "controls.txt", "CONTROLS");
  auto* menu = w->gameObject()->AddComponent<ControlsMenu>();
  Ref<ControlsMenu> rm = menu;
  MakeText(w, "Label", "Keyboard and mouse", {60, 330}, {420, 60}, 34)->color = kGold;
  MakeText(w, "Label", "Controller", {520, 330}, {420, 60}, 34)->color = kGold;
  std::vector<std::vector<ui::Button*>> rows;
  // Counts the binding buttons across all rows. Each action uses two numbers, keyboard first and
  // controller second, so the third action has 4 and 5. Slots and labels are appended in the same
  // order, so the number a button passes to Choose is also its index in both lists. Any entry
  // added to one list alone would shift the rest.
  int slot = 0;
  for (const Inputs::Action& a : Inputs::Actions()) {
    // The number of finished rows gives the height of the next one: the first row is at 268, the
    // third at 268 - 116 = 152. More actions push the rows down towards the notice at -330.
    const float y = 268 - 58.0f * static_cast<float>(rows.size());
    MakeText(w, "Label", a.english, {-520, y}, {560, 60}, 32, ui::TextAnchor::MiddleLeft)->color = kInk;
    std::vector<ui::Button*> row;
    for (bool pad : {false, true}) {
      const int index = slot++;
      // The side is part of the name, so that two actions on the same entry with opposite sides
      // get different buttons, ending for example in "+_keys" and "-_keys".
      const std::string name = std::string("Bind_") + a.entry + (a.side > 0 ? "+" : a.side < 0 ? "-" : "") + (pad ? "_pad" : "_keys");
      ui::Button* b = MakeFocusButton(w, name, "", {pad ? 520.0f : 60.0f, y}, {400, 52}, [rm, index] {
        if (GamepadManager::instance) GamepadManager::instance->Click();
        if (rm) rm->Choose(index);
      });
      ui::Text* label = b->GetComponentInChildren<ui::Text>(true);
      label->gameObject()->SetName("notraducir");
      label->fontSize = 28;
      menu->slots.push_back({a.entry, a.side, pad});
      menu->labels.emplace_back(label);
      row.push_back(b);
    }
    Row(row);
    rows.push_back(row);
  }
  ui::Text* notice = MakeText(w, "notraducir", "", {0, -330}, {1600, 60}, 30);
  notice->color = kGold;
  menu->notice = notice;
  ui::Button* restore = MakeFocusButton(w, "RestoreDefaults", "RESTORE DEFAULTS", {-250, -420}, {520, 100}, [rm] {
    if (GamepadManager::instance) GamepadManager::instance->Click();
    if (rm) rm->RestoreDefaults();
  });
  ui::Button* back = MakeFocusButton(w, "ControlsClose", "BACK", {250, -420}, {360, 100}, CloseTop);
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    for (std::size_t k = 0; k < 2; ++k) Link(rows[i][k], ui::MoveDirection::Down, rows[i + 1][k]);
  // Down from the last row splits by column, the keyboard side to the defaults button and the
  // controller side to BACK. This and the first focus below need at least one action in the list.
  Link(rows.back()[0], ui::MoveDirection::Down, restore);
  Link(rows.back()[1], ui::MoveDirection::Down, back);
  restore->navigation.selectOnUp = rows.back()[0];
  Row({restore, back});
  SetFirst(w, rows[0][0]);
  return w->gameObject();
}

// The second page of the settings: volumes, display, look and layout, and the
// way to the controls. Two columns of rows; each row is a name and either a
// switch or a [-] value [+] stepper.
GameObject* BuildComfortSettings(Transform* holder) {
  Transform* w = MakeWindow(holder, "MoreSettings", {1720, 1000}, "comfort.txt", "MORE SETTINGS");
  auto* page = w->gameObject()->AddComponent<ComfortSettings>();
  // The words for a switch's value are chosen while the game runs, so they are looked up by their
  // English text here and kept on the page in both languages. The loop holds pointers to the three
  // fields so that the results land in the page itself.
  const LanguageTable words = LanguageTable::Load("comfort.txt");
  for (auto [word, english] : {std::pair{&page->on, "ON"}, {&page->off, "OFF"}, {&page->noLimit, "NO LIMIT"}})
    std::tie(word->english, word->spanish) = words.Find(english);
  Ref<ComfortSettings> rp = page;
  using F = ComfortSettings::Field;
  struct RowDef {
    F field;
    const char* label;
    const char* name;
    bool stepper;
  };
  // The order of this table is the order on the screen: the first five rows fill the left column
  // and the rest the right. The two loops below count to 10 and the links assume two full columns
  // of five, so adding a row means changing those as well.
  const RowDef rows[] = {{F::MusicVolume, "Music volume", "MusicVolume", true},
                         {F::EffectsVolume, "Effects volume", "EffectsVolume", true},
                         {F::FullScreen, "Full screen", "FullScreen", false},
                         {F::Vsync, "Vertical sync", "Vsync", false},
                         {F::FrameCap, "Frame rate cap", "FrameCap", false},
                         {F::InvertLook, "Invert vertical look", "InvertLook", false},
                         {F::MouseSensitivity, "Mouse sensitivity", "MouseSensitivity", true},
                         {F::LeftHanded, "Left-handed controls", "LeftHanded", false},
                         {F::UiScale, "Interface size", "UiScale", true},
                         {F::SafeInset, "Screen edge margin", "SafeInset", true}};
  constexpr int kPerColumn = 5;
  std::vector<std::vector<ui::Button*>> grid;  // one list of buttons per row
  for (int i = 0; i < 10; ++i) {
    const RowDef& r = rows[i];
    // Row 7 (left-handed controls), for example, falls in the right column at cx = 420 and y = 270
    // - 230 = 40.
    const float cx = i < kPerColumn ? -420.0f : 420.0f;
    const float y = 270 - 115.0f * static_cast<float>(i % kPerColumn);
    MakeText(w, "Label", r.label, {cx - 170, y}, {440, 90}, 38, ui::TextAnchor::MiddleLeft)->color = kInk;
    // Makes the press handler for one direction. The field is copied out of the row because the
    // table is a local array that is gone by the time a button is pressed; a captured reference to
    // the row would dangle.
    auto change = [rp, f = r.field](int dir) {
      return [rp, f, dir] {
        if (GamepadManager::instance) GamepadManager::instance->Click();
        if (rp) rp->Change(f, dir);
      };
    };
    std::vector<ui::Button*> row;
    // A stepper has two buttons with the value between them, going down by -1 and up by 1. A
    // switch has one button that always passes 1 and shows the value on its own label. Either way
    // the text is filed under its field, which is how the page finds where to write.
    if (r.stepper) {
      row.push_back(MakeFocusButton(w, std::string(r.name) + "Down", "-", {cx + 110, y}, {90, 90}, change(-1)));
      ui::Text* value = MakeText(w, "notraducir", "", {cx + 235, y}, {160, 90}, 36);
      value->color = kGold;
      page->values[r.field] = value;
      row.push_back(MakeFocusButton(w, std::string(r.name) + "Up", "+", {cx + 360, y}, {90, 90}, change(1)));
    } else {
      ui::Button* b = MakeFocusButton(w, r.name, "", {cx + 235, y}, {340, 90}, change(1));
      ui::Text* value = b->GetComponentInChildren<ui::Text>(true);
      value->gameObject()->SetName("notraducir");
      value->fontSize = 36;
      page->values[r.field] = value;
      row.push_back(b);
    }
    Row(row);
    grid.push_back(row);
  }
  ui::Button* controlsButton = MakeFocusButton(w, "ControlsButton", "CONTROLS", {-250, -400}, {400, 100}, [] {});
  ui::Button* back = MakeFocusButton(w, "MoreSettingsClose", "BACK", {250, -400}, {360, 100}, CloseTop);
  // Up and down within a column (the nearest button of the next row), left and
  // right across to the other column's row, and the column ends to the buttons below.
  for (int i = 0; i < 10; ++i) {
    auto& row = grid[i];
    const bool left = i < kPerColumn;
    const bool last = i % kPerColumn == kPerColumn - 1;
    for (std::size_t k = 0; k < row.size(); ++k) {
      // Rows hold one or two buttons, so the column index is cut to the last button of the
      // neighbouring row. Going down from the "+" of effects volume (index 1) lands on full
      // screen's only button (index 0).
      ui::Navigation& nav = row[k]->navigation;
      nav.mode = ui::NavigationMode::Explicit;
      if (i % kPerColumn > 0) nav.selectOnUp = grid[i - 1][std::min(k, grid[i - 1].size() - 1)];
      // Testing `last` first also keeps the last row of all from reading grid[10], which does not
      // exist. Row 4 leads to the controls button and row 9 to BACK.
      nav.selectOnDown = last ? (left ? controlsButton : back) : grid[i + 1][std::min(k, grid[i + 1].size() - 1)];
    }
    // The columns meet in the middle: the rightmost button of a left row and the leftmost button
    // of the right row at the same height point at each other. The outer ends are left without a
    // neighbour.
    ui::Button* other = left ? grid[i + kPerColumn].front() : grid[i - kPerColumn].back();
    if (left) {
      row.back()->navigation.selectOnRight = other;
    } else {
      row.front()->navigation.selectOnLeft = other;
    }
  }
  Row({controlsButton, back});
  Link(controlsButton, ui::MoveDirection::Up, grid[kPerColumn - 1].front());
  back->navigation.selectOnUp = grid[2 * kPerColumn - 1].front();
  SetFirst(w, grid[0].front());
  return w->gameObject();
}

// A window with a title, one line and a close button (information and the
// panels that later work fills).
GameObject* BuildSimple(Transform* holder, const std::string& name, const std::string& table,
                        const std::string& title, const std::string& line, Vector2 size = {1100, 600},
                        const std::string& closeLabel = "BACK") {
  // The text and the button follow from the window's size. At 1100 by 600 the text is 960 by 260
  // and the button sits at y = -220, 80 above the lower edge. The close button's name is the
  // window's name with "Close" added.
  Transform* w = MakeWindow(holder, name, size, table, title);
  Body(w, line, {0, 10}, {size.x - 140, size.y - 340});
  ui::Button* back = MakeFocusButton(w, name + "Close", closeLabel, {0, -size.y / 2 + 80}, {360, 100}, CloseTop);
  SetFirst(w, back);
  return w->gameObject();
}

// The shop, and above it the window an item opens when the gold is short.
GameObject* BuildShop(Transform* holder) {
  // The same size goes to the window and to the shop's contents, so the two cannot drift apart.
  const Vector2 size{1500, 880};
  Transform* w = MakeWindow(holder, "Shop", size, "shop.txt", "SHOP");
  ShopScreen shop = BuildShopScreen(w, {.exitLabel = "BACK", .onExit = CloseTop, .size = size});
  SetFirst(w, shop.firstItem);
  // Made under the holder, as a sibling of the shop and after it, so it draws over the shop. As a
  // child it would be bound to the shop's panel instead.
  GameObject* shortOfGold = BuildSimple(holder, "NotEnoughGold", "notenoughgold.txt", "NOT ENOUGH GOLD",
                                        "You need more gold for this power-up. Win levels or watch a video.",
                                        {1000, 620}, "OK");
  // What the player has, beside what the item costs.
  ui::Image* coin = MakeImage(shortOfGold->transform(), "Coin", {-70, -140}, {54, 54}, {1, 0.85f, 0.2f, 1});
  SetHudIcon(coin, HudIcon::Coin);
  coin->raycastTarget = false;
  ui::Text* have = MakeText(shortOfGold->transform(), "notraducir", "0", {60, -140}, {200, 64}, 44,
                            ui::TextAnchor::MiddleLeft);
  have->color = kGold;
  have->gameObject()->AddComponent<TotalGold>();
  // Switched off here because this window is not part of the Windows struct, so the loop at the
  // end of BuildWindows does not reach it.
  shortOfGold->SetActive(false);
  shop.manager->NotenoughtMoney = shortOfGold;
  // The shop's manager gets a function for opening windows instead of using the stack itself.
  // Going through Open gives the click, the place on the stack and the remembered button.
  shop.manager->openWindow = [](GameObject* window, GameObject* from) { Open(window, from); };
  return w->gameObject();
}

// --- Online windows: rating, update, more games ---------------------------------------

GameObject* BuildRate(Transform* holder) {
  Transform* w = MakeWindow(holder, "Rate", {1100, 600}, "rate.txt", "DO YOU LIKE WALLBOW?");
  auto* rate = w->gameObject()->AddComponent<Valoracion>();
  rate->url = Share::kPackage;
  rate->closeTop = CloseTop;
  rate->texto = Body(w, "Tell us in the store how you like it.", {0, 120}, {960, 90})->gameObject();
  // The thanks are made at once but kept hidden. Both texts are handed to Valoracion, which holds
  // the question and the thanks as two separate objects.
  ui::Text* thanks = Body(w, "Thank you!", {0, 40}, {960, 110}, 56);
  thanks->gameObject()->SetActive(false);
  rate->textoDos = thanks->gameObject();
  ui::RectTransform* row = ui::RectTransform::Create("Stars", w);
  row->anchoredPosition = {0, -10};
  row->sizeDelta = {800, 130};
  rate->startsHolder = row->gameObject();
  ImagePtr star = StarPicture(true);
  Ref<Valoracion> rr = rate;
  std::vector<ui::Button*> stars;
  for (int n = 1; n <= 5; ++n) {
    // The stars are named 1 to 5 and lie 150 apart, from x = -300 to x = 300. The button itself is
    // passed to Valorar, and the same faces go into the list in that order.
    ui::Image* face = MakeImage(row->transform(), std::to_string(n), {-300.0f + 150 * (n - 1), 0}, {120, 120}, kWhite);
    face->sprite = star;
    auto* b = face->gameObject()->AddComponent<ui::Button>();
    FocusTints(*b);
    face->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 12;
    Ref<ui::Button> rb = b;
    b->onClick.AddListener([rr, rb] {
      if (GamepadManager::instance) GamepadManager::instance->Click();
      if (rr) rr->Valorar(rb.get());
    });
    rate->stars.emplace_back(face->gameObject());
    stars.push_back(b);
  }
  Row(stars);
  ui::Button* later = MakeFocusButton(w, "RateClose", "LATER", {0, -220}, {360, 100}, [rr] {
    if (rr) rr->Later();
  });
  rate->later = later->gameObject();
  for (ui::Button* s : stars) Link(s, ui::MoveDirection::Down, later);
  // Every star leads down to LATER, but the way back up can have only one target. It is the fifth
  // star, which is also the one that has the focus at first.
  later->navigation.selectOnUp = stars[4];
  SetFirst(w, stars[4]);
  return w->gameObject();
}

// Closes the top window; when the profile opened it on its own (no button to go
// back to), the focus goes to the window under it, such as the rating prompt.
void CloseTopToWindowBelow() {
  GamepadManager* stack = GamepadManager::instance.get();
  if (!stack) return;
  // Has to be read before the window closes, since closing works with the saved buttons. If the
  // list was empty, no button can take the focus back, so the window that is now on top is asked
  // to select its own.
  const bool nothingSaved = stack->buttons.empty();
  stack->CloseWindows();
  if (nothingSaved && stack->topWindow())
    if (auto* below = stack->topWindow()->GetComponent<Gamepad_Window>()) below->ChangeSelected();
}

GameObject* BuildUpdate(Transform* holder) {
  Transform* w = MakeWindow(holder, "UpdateWindow", {1100, 600}, "update.txt", "NEW VERSION");
  auto* go = w->gameObject()->AddComponent<GoToUpdate>();
  go->url = Share::kPackage;
  // The update window may open without a press, over the rating prompt, so it uses the closing
  // function that can return the focus to a window instead of a button.
  go->closeTop = CloseTopToWindowBelow;
  Body(w, "A new version of the game is ready.", {0, 30}, {960, 200});
  Ref<GoToUpdate> rg = go;
  ui::Button* update = MakeFocusButton(w, "UpdateGo", "UPDATE", {-200, -200}, {340, 100}, [rg] {
    if (rg) rg->GoUpdate();
  });
  ui::Button* later = MakeFocusButton(w, "UpdateWindowClose", "LATER", {200, -200}, {340, 100}, [rg] {
    if (rg) rg->Cancel();
  });
  Row({update, later});
  SetFirst(w, update);
  return w->gameObject();
}

// A promoted game's cell: its icon (a placeholder until the download), its name.
Template MoreGamesCell() {
  // Painted once and captured, so the cells share one placeholder. The build function creates a
  // cell without a parent; placing it is left to whoever uses the template.
  ImagePtr placeholder = Painted("icon_placeholder", 64, 64, [](wb::Image& img) {
    ui::ImagePainter::FillRoundedRect(img, 2, 2, 60, 60, 10, {0.35f, 0.33f, 0.4f, 1});
    ui::ImagePainter::FillCircle(img, 32, 32, 12, {0.55f, 0.52f, 0.6f, 1});
  });
  return {"MoreGamesCell", [placeholder] {
            ui::RectTransform* cell = ui::RectTransform::Create("MoreGamesCell");
            cell->sizeDelta = {580, 150};
            auto* face = cell->gameObject()->AddComponent<ui::Image>();
            face->color = {0.3f, 0.26f, 0.36f, 1};
            auto* b = cell->gameObject()->AddComponent<ui::Button>();
            FocusTints(*b);
            cell->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 4;
            auto* m = cell->gameObject()->AddComponent<MoreGames>();
            ui::Image* icon = MakeImage(cell->transform(), "Icon", {-215, 0}, {126, 126}, kWhite);
            icon->sprite = placeholder;
            icon->raycastTarget = false;
            ui::Text* name = MakeText(cell->transform(), "notraducir", "", {70, 0}, {400, 120}, 40,
                                      ui::TextAnchor::MiddleLeft);
            name->color = {0.12f, 0.09f, 0.07f, 1};  // dark on the button's light face
            name->raycastTarget = false;
            // The icon and the name are handed to MoreGames to be filled in later, so until then
            // the cell shows the placeholder and no name.
            m->IconImage = icon;
            m->nameText = name;
            Ref<MoreGames> rm = m;
            b->onClick.AddListener([rm] {
              if (GamepadManager::instance) GamepadManager::instance->Click();
              if (rm) rm->AbrirUrl();
            });
            return cell->gameObject();
          }};
}

ImagePtr SharePicture() {
  return Painted("share_picture", 512, 256, [](wb::Image& img) {
    // Painted from back to front: sky, grass from y = 190 to the lower edge, then the wall, which
    // ends at 210 and so stands 20 deep in the grass, and the star in the sky.
    ui::ImagePainter::LinearGradient(img, {0.25f, 0.45f, 0.85f, 1}, {0.9f, 0.85f, 0.7f, 1});
    ui::ImagePainter::FillRect(img, 0, 190, 512, 66, {0.3f, 0.55f, 0.25f, 1});
    ui::ImagePainter::FillRect(img, 300, 110, 160, 100, {0.55f, 0.52f, 0.48f, 1});
    ui::ImagePainter::FillStar(img, 120, 90, 50, 22, 5, {1, 0.82f, 0.2f, 1});
  });
}

GameObject* BuildMoreGames(Transform* holder) {
  Transform* w = MakeWindow(holder, "MoreGames", {1100, 860}, "moregames.txt", "MORE GAMES");
  ui::Text* empty = Body(w, "More games are coming soon.", {0, 60}, {900, 120});
  // The list scrolls inside a clipped view; the bar on its right shows where.
  ui::RectTransform* view = ui::RectTransform::Create("MoreGamesView", w);
  view->anchoredPosition = {-20, 35};
  view->sizeDelta = {620, 520};
  view->gameObject()->AddComponent<ui::RectMask2D>();
  ui::RectTransform* content = ui::RectTransform::Create("MoreGamesList", view->transform());
  // Anchored and pivoted at the top centre with no height yet. Whatever height it is given later
  // extends downwards, so the list begins at the top of the view.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->pivot = {0.5f, 1};
  content->sizeDelta = {MoreGamesBuilder::kWidth, 0};
  auto* builder = content->gameObject()->AddComponent<MoreGamesBuilder>();
  builder->cell = MoreGamesCell();
  builder->emptyNote = empty->gameObject();
  ui::Image* track = MakeImage(w, "MoreGamesScroll", {330, 35}, {18, 520}, {0, 0, 0, 0.3f});
  auto* bar = track->gameObject()->AddComponent<ui::Scrollbar>();
  // The bar runs from bottom to top, so the value 1 set below is the top of the list, where it
  // should start.
  bar->direction = ui::ScrollbarDirection::BottomToTop;
  ui::RectTransform* handle = ui::RectTransform::Create("Handle", track->transform());
  handle->Stretch();
  handle->gameObject()->AddComponent<ui::Image>()->color = kGold;
  bar->handleRect = handle;
  bar->interactable = false;  // the focus and a finger move the list
  bar->SetValue(1);
  builder->bar = bar;
  auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = ui::MovementType::Clamped;
  scroll->verticalScrollbar = bar;

  ui::Button* back = MakeFocusButton(w, "MoreGamesClose", "BACK", {-330, -340}, {300, 100}, CloseTop);
  auto* sharer = w->gameObject()->AddComponent<Share>();
  sharer->newTexture = SharePicture();
  Ref<Share> rs = sharer;
  ui::Button* share = MakeFocusButton(w, "ShareButton", "SHARE", {0, -340}, {300, 100}, [rs] {
    if (GamepadManager::instance) GamepadManager::instance->Click();
    if (rs) rs->Click();
  });
  ui::Button* page = MakeFocusButton(w, "WallbowPage", "WALLBOW", {330, -340}, {300, 100}, [] {});
  auto* fixed = page->gameObject()->AddComponent<MoreGameButton>();
  fixed->com = Share::kPackage;
  fixed->onlyCom = true;
  Ref<MoreGameButton> rf = fixed;
  page->onClick.AddListener([rf] {
    if (GamepadManager::instance) GamepadManager::instance->Click();
    if (rf) rf->OnClick();
  });
  Row({back, share, page});
  // Gets the list, the bar and the BACK button once all three exist.
  auto* setup = w->gameObject()->AddComponent<MoreGamesSetUp>();
  setup->content = content->gameObject();
  setup->exit = back;
  setup->scroll = bar;
  track->gameObject()->SetActive(false);  // shown with the list: nothing to scroll before
  SetFirst(w, back);
  return w->gameObject();
}

GameObject* BuildExit(Transform* holder) {
  // Low enough that the menu's subtitle (longer in Spanish) stays whole above it.
  Transform* w = MakeWindow(holder, "ExitWindow", {1000, 440}, "exit.txt", "QUIT");
  Body(w, "Do you want to leave the game?", {0, 10}, {880, 110});
  ui::Button* yes = MakeFocusButton(w, "ExitYes", "YES", {-200, -130}, {320, 100}, [] {
    // This works because CameraMenu sits on the same object as the GamepadManager, which
    // BuildMainMenuScene arranges. Moving either to another object would leave YES without effect.
    if (GamepadManager::instance)
      if (auto* c = GamepadManager::instance->GetComponent<CameraMenu>()) c->Exit();
  });
  ui::Button* no = MakeFocusButton(w, "ExitNo", "NO", {200, -130}, {320, 100}, CloseTop);
  Row({yes, no});
  // NO has the focus at first, so a press of confirm made in haste keeps the player in the game.
  SetFirst(w, no);
  return w->gameObject();
}

Windows BuildWindows(Transform* holder, DisclaimerHandler& disclaimer, int levelCount) {
  // Later siblings draw on top: the rating prompt lies under whatever opens over it, a
  // nested window over the one it came from.
  Windows win{};
  win.rate = BuildRate(holder);
  win.update = BuildUpdate(holder);
  win.disclaimer = BuildDisclaimer(holder, disclaimer);
  win.rescue = BuildRescue(holder);
  win.mode = BuildModeSelector(holder, win);
  // The locked window is passed as null for now. It has to be built after the level selector to
  // draw above it, so its pointer is filled in two lines further down.
  win.levels = BuildLevelSelector(holder, nullptr, levelCount);
  win.locked = BuildLockedLevel(holder);
  win.levels->GetComponent<LevelSelectorManager>()->lockedLevel = win.locked;
  win.settings = BuildSettings(holder);
  // Built after the first page so that it draws over it.
  win.moreSettings = BuildComfortSettings(holder);
  win.controls = BuildControls(holder);
  LeadTo(win.moreSettings, "ControlsButton", win.controls);
  win.settings->GetComponent<Settings>()->morePage = win.moreSettings;
  win.info = BuildSimple(holder, "Information", "info.txt", "INFORMATION",
                         "Zombies are coming to the village. Shoot them from the wall before they reach the castle. "
                         "Headshots pay double gold.",
                         {1300, 700});
  // The remote title, small in a corner: which remote values this copy reads.
  ui::Text* remoteTitle = MakeText(win.info->transform(), "notraducir", "", {-470, -300}, {300, 50}, 26,
                                   ui::TextAnchor::MiddleLeft);
  remoteTitle->color = {0.6f, 0.6f, 0.66f, 1};
  remoteTitle->gameObject()->AddComponent<RemoteTest>();
  win.shop = BuildShop(holder);
  // Opens over the mode selector: short enough to leave that window's title in sight.
  win.minigame = BuildMinigameWindows(holder).selector;
  win.moreGames = BuildMoreGames(holder);
  win.exit = BuildExit(holder);
  // The mode selector leads to windows built after it.
  auto lead = [](GameObject* button, GameObject* window) {
    Ref<GameObject> from = button, to = window;
    button->GetComponent<ui::Button>()->onClick.AddListener([from, to] { Open(to.get(), from.get()); });
  };
  lead(win.levelsButton, win.levels);
  lead(win.minigamesButton, win.minigame);
  // Every window starts switched off; the stack shows them.
  for (GameObject* g : {win.disclaimer, win.rescue, win.mode, win.locked, win.levels, win.settings, win.moreSettings, win.controls, win.info,
                        win.shop, win.minigame, win.moreGames, win.exit, win.rate, win.update})
    g->SetActive(false);
  return win;
}

// --- 6. Main panel and wiring -----------------------------------------------------------

Animator* PopUpAnimator(GameObject* holder) {
  // Gives the holder of the windows its opening motion. It rests in "Idle", while the pop-up plays
  // once without looping. Unscaled time lets the motion run even when game time is slowed or
  // stopped.
  auto controller = std::make_shared<AnimatorController>("windows_holder");
  controller->AddState("Idle", StateDef{.length = 1});
  controller->AddState("WindowsHolderPopUp", StateDef{.loop = false, .motion = MotionLibrary::Make("WindowsHolderPopUp")});
  auto* a = holder->AddComponent<Animator>();
  a->updateMode = Animator::UpdateMode::UnscaledTime;
  a->SetController(controller);
  return a;
}

struct MainButtons {
  ui::Button *play, *shop, *settings, *info, *more, *quit;
};

MainButtons BuildMainPanel(Transform* canvas, const Windows& win) {
  ui::RectTransform* panel = ui::RectTransform::Create("MainPanel", canvas);
  panel->Stretch();
  AddTable(panel->gameObject(), "mainmenu.txt");
  ui::Text* title = MakeText(panel->transform(), "notraducir", "WALLBOW", {0, 390}, {1400, 170}, 130);
  title->color = kGold;
  title->fontStyle = ui::FontStyle::Bold;
  title->gameObject()->AddComponent<PingPongScale>()->pulse.percent = 3;
  ui::Text* subtitle = MakeText(panel->transform(), "Subtitle", "Defend the village from the wall!", {0, 280}, {1400, 80}, 48);
  subtitle->color = kInk;
  subtitle->fontStyle = ui::FontStyle::Bold;
  for (ui::Text* t : {title, subtitle}) {
    auto* shade = t->gameObject()->AddComponent<ui::Shadow>();
    shade->effectColor = {0.1f, 0.07f, 0.04f, 0.85f};
    shade->effectDistance = {4, -4};
  }
  MainButtons b{};
  const float y = -420;
  // Makes one button of the bottom row and connects it to its window, so the windows have to be
  // built before this panel. The buttons are 280 wide and lie 300 apart from -750 to 750, which
  // leaves 20 between neighbours.
  auto make = [&](const std::string& name, const std::string& label, float x, GameObject* window) {
    ui::Button* button = MakeFocusButton(panel->transform(), name, label, {x, y}, {280, 110}, [] {});
    // "MORE GAMES" / "MÁS JUEGOS" filled the face edge to edge at the common size.
    button->GetComponentInChildren<ui::Text>(true)->fontSize = 32;
    Ref<GameObject> target = window, self = button->gameObject();
    button->onClick.AddListener([target, self] { Open(target.get(), self.get()); });
    return button;
  };
  b.play = make("Play", "PLAY", -750, win.mode);
  b.shop = make("ShopButton", "SHOP", -450, win.shop);
  b.settings = make("SettingsButton", "SETTINGS", -150, win.settings);
  b.info = make("InfoButton", "INFO", 150, win.info);
  b.more = make("MoreGamesButton", "MORE GAMES", 450, win.moreGames);
  b.quit = make("QuitButton", "QUIT", 750, win.exit);
  Row({b.play, b.shop, b.settings, b.info, b.more, b.quit});
  return b;
}

}  // namespace

// Builds the whole scene, in an order that matters: the profile first, because the number of
// levels comes from it; the village, the posts and the music; then the canvas, the language
// tables, the windows and the panel that opens them; and last the stack, the camera and the
// handlers, which need pointers to all of these. Presses look the stack up when they happen, so it
// may come after the buttons.
void BuildMainMenuScene() {
  EnsureProfileObjects();
  // Both checks are needed: an Inputs object may already exist while its instance is not yet set,
  // and testing the instance alone would then create a second one.
  if (!Inputs::instance && !GameObject::Find("Inputs")) GameObject::Create("Inputs")->AddComponent<Inputs>();
  // On the run's first scene the profile wakes at the end of this build: reach it by its object.
  Game_Manager* profile = Game_Manager::instance.get();
  if (!profile)
    if (GameObject* g = GameObject::Find("GameManager")) profile = g->GetComponent<Game_Manager>();

  BuildLook();
  // One white material serves the scenery and the zombies; their colours come from the meshes and
  // the renderers, so tinting this material would tint them all.
  MaterialPtr solid = Material::Create({1, 1, 1, 1});
  BuildVillage(solid);
  BuildSpawner(solid);
  Posts posts = BuildCameraAndPosts();
  GameObject* music = BuildMusic();

  // The UI: main panel, the dimming layer, the holder of every window.
  ui::RectTransform* canvas = MakeCanvas("MainMenuCanvas");
  // The largest windows (1720 x 1000 and their shadows) stay whole on wide and on 4:3 screens.
  canvas->GetComponent<ui::Canvas>()->minimumSize = {1800, 1060};
  // Counts the normal levels only, since minigames have a selector of their own. Without a
  // profile, or with an empty list, 18 is used, which gives two pages.
  int levelCount = 0;
  if (profile)
    for (const Levelclass& l : profile->levels)
      if (!l.isMinigame) ++levelCount;
  if (levelCount == 0) levelCount = 18;

  // Not kept in a variable, because AddTable finds it by this name. It must exist before the first
  // window is built, or the windows would get no translation table.
  GameObject::Create("LanguageTables", canvas->transform());
  GameObject* menuObject = GameObject::Create("MenuManager");
  // Added before the windows, since the buttons of the disclaimer window capture it. The window
  // itself is handed to it further down.
  auto* disclaimer = menuObject->AddComponent<DisclaimerHandler>();
  ui::RectTransform* holder = ui::RectTransform::Create("WindowsHolder", canvas->transform());
  Windows win{};
  // The main panel refers to the windows; the windows are built under the holder first
  // and the holder is moved above the panel in drawing order afterwards.
  win = BuildWindows(holder->transform(), *disclaimer, levelCount);
  MainButtons buttons = BuildMainPanel(canvas->transform(), win);
  ui::Image* dim = MakeOverlay(canvas->transform(), "BackGround", {0.02f, 0.02f, 0.05f, 1});
  auto* dimming = dim->gameObject()->AddComponent<BackGround>();
  dimming->a = 0.6f;
  dimming->speed = 4;
  // Taking the holder off the canvas and putting it back makes it the last child, so it draws
  // above the main panel and the dimming layer, both made after it. It happens only after the
  // windows are built, because they need the canvas above them to find their tables.
  holder->transform()->SetParent(nullptr, false);
  holder->transform()->SetParent(canvas->transform(), false);
  holder->Stretch();
  // Touches on the space around a window land here, not on the panel behind it.
  auto* catcher = holder->gameObject()->AddComponent<ui::Image>();
  // Fully transparent, yet it still receives touches; raycastTarget is left on here, unlike on the
  // decorative images.
  catcher->color = {0, 0, 0, 0};
  PopUpAnimator(holder->gameObject());

  // The stack goes on the same object as the camera menu below and receives the holder, the
  // dimming layer and the quit window, all finished by now.
  auto* stack = menuObject->AddComponent<GamepadManager>();
  stack->switchButton = GameSounds::Get("focus_move");
  stack->click = GameSounds::Get("button_click");
  stack->openWindow = GameSounds::Get("popup_open");
  stack->closeWindow = GameSounds::Get("popup_close");
  stack->windowsParents = holder->gameObject();
  stack->backGround = dim->gameObject();
  stack->exitWindows = win.exit;
  auto* source = menuObject->AddComponent<AudioSource>();
  source->playOnAwake = false;
  stack->source = source;

  auto* camera = menuObject->AddComponent<CameraMenu>();
  camera->speed = 2.5f;
  camera->canStart = true;
  camera->menu = posts.menu;
  camera->levelSelector = posts.levels;
  camera->moreGames = posts.moreGames;
  camera->settings = posts.settings;
  camera->info = posts.info;
  camera->shoop = posts.shop;
  camera->selector = posts.selector;
  camera->minigameSelector = posts.minigame;
  camera->musicSource = music->GetComponent<AudioSource>();
  // Each window is paired with the button that leads to it: the mode selector with PLAY, and the
  // minigame selector with the minigames button inside the mode selector.
  camera->firstWindow = win.mode;
  camera->secondWindow = win.minigame;
  camera->firstButtons = buttons.play->gameObject();
  camera->secondButtons = win.minigamesButton;

  disclaimer->disclaimer = win.disclaimer;
  disclaimer->startButton = buttons.play->gameObject();
  auto* rescue = menuObject->AddComponent<ChangeRescueHandler>();
  rescue->rescue = win.rescue;
  rescue->startButton = buttons.play->gameObject();

  // The rating and update windows belong to this scene, but the profile decides when to open them,
  // so it is given them anew each time the menu is built.
  if (profile) {
    profile->rate = win.rate;
    profile->updateWindow = win.update;
  }
  // The village fades in from black.
  ui::Image* fade = MakeOverlay(canvas->transform(), "FadeIn", {0, 0, 0, 1});
  fade->gameObject()->AddComponent<FadeIn>()->image = fade;
  disclaimer->fadeIn = fade->gameObject();

  // PLAY is set both as the first selection and as the current one, so the keyboard or controller
  // has a button to start from at once.
  ui::EventSystem::current().firstSelectedGameObject = buttons.play->gameObject();
  ui::EventSystem::current().SetSelectedGameObject(buttons.play->gameObject());
}

}  // namespace wb
