/*
 * Builds the tutorial level in code and hands its parts to one TutorialStates component: the
 * archer's rig, the dialogue box, the hints, the target, the balloon spawner, the maids and the
 * princess. BuildTutorialScene makes the profile objects and the ground, then the rig, then the
 * canvas; Wire copies the lesson lines and the rig's controls into the component. The control
 * hints come after Wire because they hang on the buttons it finds. Bursts and balloons are passed
 * on as Template values, closures that build a fresh object when called.
 */
#include "scenes/TutorialScene.h"

#include <memory>
#include <string>

#include "fx/DestroyOnTime.h"
#include "fx/DisableOnTime.h"
#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "fx/ParticlePresets.h"
#include "menus/Gamepad_Window.h"
#include "menus/PingPongScale.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraController.h"
#include "player/PointerCapture.h"
#include "player/ShootArrow.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/DialogueBox.h"
#include "scenes/HudIcons.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelTemplates.h"
#include "scenes/Palette.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SceneParts.h"
#include "scenes/ScreenParts.h"
#include "tutorial/BallonsTutorial.h"
#include "tutorial/GlobosTutorial.h"
#include "tutorial/LanguageTable.h"
#include "tutorial/MaidTutorial.h"
#include "tutorial/PrincessTutorial.h"
#include "tutorial/SistemaDialogo.h"
#include "tutorial/TutorialStates.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/TutorialTexts.h"

namespace wb {

namespace {

using palette::kGrass;
// The height the other places are measured from: raising it lifts the wall, the archer, the target
// and the courtyard together, while the ground, the balloons and the maids stay where they are.
constexpr float kWallTop = 6;
constexpr Vector3 kArcher{0, kWallTop + 1.6f, -0.6f};
// At the archer's eye height, straight ahead: the view the lesson returns to hits it.
constexpr Vector3 kTargetAt{0, kWallTop + 1.4f, 24};
constexpr Vector3 kBalloonsFrom{0, 1, 30};
constexpr Vector3 kPrincessAt{-2, kWallTop - 2.6f, -12};  // in the courtyard behind the wall
constexpr float kMaidsZ = 30;  // far enough to stand above the dialogue box
constexpr Color kGold{1, 0.85f, 0.2f, 1};

// `centre` is the middle of the box and `size` its full extent, so the top lies at centre.y +
// size.y / 2: the ground, 1 high at -0.5, has its top at 0.
GameObject* Block(const std::string& name, const Vector3& centre, const Vector3& size, const Color& color) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(centre);
  go->transform()->SetLocalScale(size);
  go->SetTag("collisionable");
  go->AddComponent<BoxCollider>();
  Look(go, PrimitiveType::Box, color);
  return go;
}

// The wall covers z -3 to 0, so the archer at z -0.6 stands near its front edge. The courtyard
// floor is 1 high around y 2.5, which puts its top at 3, half the wall's height.
void BuildGround() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  Block("CastleWall", {0, kWallTop * 0.5f, -1.5f}, {16, kWallTop, 3}, palette::kStoneDark);
  Block("Ground", {0, -0.5f, 40}, {400, 1, 240}, kGrass);
  Block("Courtyard", {0, kWallTop - 3.5f, -14}, {30, 1, 20}, palette::kStone);
}

// The closure keeps its own copy of the settings, but of `name` just the pointer, so pass a string
// literal or another string that outlives the template. Each burst removes itself after `life`.
Template Burst(const char* name, ParticleSettings settings, float life) {
  return {name, [name, settings, life] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = settings;
            go->AddComponent<DestroyOnTime>()->time = life;
            return go;
          }};
}

// Each name serves twice, as the state's name and as the key of its motion in MotionLibrary, so
// the two must stay equal. The named states play once; "Idle" has no motion and is the state the
// controller is created with.
Animator* StatesAnimator(GameObject* go, std::initializer_list<const char*> states) {
  auto c = std::make_shared<AnimatorController>("Idle");
  c->AddState("Idle", {});
  for (const char* s : states) c->AddState(s, {.loop = false, .motion = MotionLibrary::Make(s)});
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::move(c));
  return a;
}

// The origin is at the feet: the legs are 0.4 high around y 0.2, so they start at 0 and the figure
// stands on whatever height its root is given.
GameObject* Person(const std::string& name, Transform* parent, const Color& clothes, bool crown) {
  GameObject* go = GameObject::Create(name, parent);
  Part("Body", go->transform(), PrimitiveType::Box, {0, 0.75f, 0}, {0.7f, 0.9f, 0.4f}, clothes);
  Part("Legs", go->transform(), PrimitiveType::Box, {0, 0.2f, 0}, {0.55f, 0.4f, 0.35f}, {0.3f, 0.25f, 0.2f, 1});
  Part("Head", go->transform(), PrimitiveType::Sphere, {0, 1.45f, 0}, Vector3(0.55f), {1, 0.8f, 0.65f, 1});
  if (crown) Part("Crown", go->transform(), PrimitiveType::Cylinder, {0, 1.82f, 0}, {0.4f, 0.18f, 0.4f}, kGold);
  return go;
}

// The burst, the reward text and the clip are prepared once here and captured by value, so every
// balloon made from the template uses the same ones without looking them up again.
Template TutorialBalloon() {
  const Template pop = Burst("BalloonBurst", ParticlePresets::Sparkles(), 2);
  const Template text = GoldRewardTemplate();
  const AudioClipPtr clip = GameSounds::Get("balloon_pop");
  return {"TutorialBalloon", [pop, text, clip] {
            GameObject* go = GameObject::Create("TutorialBalloon");
            go->transform()->SetLocalScale(Vector3(1.6f));
            go->AddComponent<SphereCollider>()->SetRadius(1.1f);
            GameObject* look = Part("Look", go->transform(), PrimitiveType::Sphere, {0, 0, 0}, {2, 2.4f, 2}, {1, 1, 1, 1});
            // A child of the look, so its numbers are multiplied by the look's scale and then the
            // root's: the length of 0.6 becomes 0.6 * 2.4 * 1.6, about 2.3.
            Part("String", look->transform(), PrimitiveType::Box, {0, -0.9f, 0}, {0.02f, 0.6f, 0.02f}, {1, 1, 1, 1});
            go->AddComponent<AudioSource>()->playOnAwake = false;
            auto* b = go->AddComponent<GlobosTutorial>();
            // This is the visible child, not the root: the collider, the sound source and this
            // component stay on the root.
            b->ballon = look;
            b->burst = pop;
            b->floatingText = text;
            b->clip = clip;
            return go;
          }};
}

GameObject* BuildTarget() {
  GameObject* go = GameObject::Create("TutorialTarget");
  go->transform()->SetPosition(kTargetAt);
  GameObject* board = Part("Board", go->transform(), PrimitiveType::Cylinder, {0, 0, 0}, {2.4f, 0.2f, 2.4f}, {0.97f, 0.95f, 0.85f, 1});
  Part("Ring", board->transform(), PrimitiveType::Cylinder, {0, 0.6f, 0}, {0.66f, 0.2f, 0.66f}, {0.85f, 0.15f, 0.1f, 1});
  Part("Centre", board->transform(), PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.25f, 0.2f, 0.25f}, kGold);
  // A cylinder stands upright, so the board is tipped to turn its flat side along z. Its rings are
  // children and tip with it; the root stays unturned, which is why the collider below is wide in
  // x and y and thin in z.
  board->transform()->SetLocalEulerAngles({90, 0, 0});
  go->AddComponent<BoxCollider>()->SetSize({2.4f, 2.4f, 0.4f});
  go->AddComponent<AudioSource>()->playOnAwake = false;
  StatesAnimator(go, {"target_up", "target_down"});
  auto* t = go->AddComponent<TutorialTarget>();
  t->upSound = GameSounds::Get("target_up");
  t->downSound = GameSounds::Get("target_down");
  t->zombieDown = GameSounds::Get("zombie_fall");
  return go;
}

// The maids stand at x -4, 0 and 4 and are turned half round. They are switched on and off through
// the holder, which starts inactive, so none of them shows until the holder is activated.
GameObject* BuildMaids() {
  GameObject* holder = GameObject::Create("Maids");
  auto* m = holder->AddComponent<MaidTutorial>();
  for (int i = 0; i < 3; ++i) {
    GameObject* maid = Person("Maid" + std::to_string(i), holder->transform(), {0.85f, 0.35f, 0.6f, 1}, false);
    maid->transform()->SetPosition({-4.0f + 4.0f * static_cast<float>(i), 0, kMaidsZ});
    maid->transform()->SetEulerAngles({0, 180, 0});
    m->maids.emplace_back(maid);
  }
  m->particle = Burst("MaidPuff", ParticlePresets::Puff(), 2);
  m->explosion = ExplosionTemplate();
  holder->SetActive(false);
  return holder;
}

// What BuildCanvas leaves for the later steps: `root` is the parent of the hints and markers,
// `dialogue` holds the box parts that Wire hands on.
struct Canvas {
  Transform* root = nullptr;
  DialogueBoxParts dialogue;
};

// Without a profile the answer is the princess. BuildCanvas picks the ruler's portrait by it and
// Wire looks portraits up by it, so both must ask here, or a line could want a speaker the box was
// not built with.
bool PrincessChosen() { return !Game_Manager::instance || Game_Manager::instance->isPrinces; }

// A hint over the playfield: a short line on a dark band that breathes.
// Pinned to a screen corner, or placed beside the control it points at.
GameObject* Hint(Transform* root, const std::string& name, const LanguageTable& texts, const char* line, Vector2 at,
                 const Vector2* anchor) {
  using namespace screen;
  ui::Image* band = MakeImage(root, name, at, {520, 90}, {0, 0, 0, 0.6f});
  if (anchor) hud::Pin(band, *anchor);
  // The band lies over the playfield and beside buttons, so it must not catch the pointer itself.
  band->raycastTarget = false;
  ui::Text* t = MakeText(band->transform(), "Text", line, {0, 0}, {500, 80}, 40);
  t->color = kGold;
  t->fontStyle = ui::FontStyle::Bold;
  // `line` is both the text shown at first and the key into the table, so a changed wording needs
  // the same change in the table.
  Translate(t, texts, line);
  band->gameObject()->AddComponent<PingPongScale>();
  band->gameObject()->SetActive(false);
  return band->gameObject();
}

Canvas BuildCanvas(MiniGameManager* game) {
  using namespace screen;
  Canvas c;
  ui::RectTransform* canvas = MakeCanvas("TutorialCanvas", 5);
  c.root = canvas->transform();

  ui::Image* holderImage = MakeImage(c.root, "WindowHolder", {0, 0}, {10, 10}, {0, 0, 0, 0});
  // Once stretched, this transparent image covers the whole screen; if it took raycasts, it would
  // swallow the presses meant for what lies behind it.
  holderImage->raycastTarget = false;
  holderImage->GetComponent<ui::RectTransform>()->Stretch();  // the box pins to the screen's bottom
  GameObject* holder = holderImage->gameObject();
  Animator* pop = StatesAnimator(holder, {"WindowsHolderPopUp"});
  // The window's pop-up runs on unscaled time, so it still plays while the game's time scale is
  // zero.
  pop->updateMode = Animator::UpdateMode::UnscaledTime;
  holder->SetActive(false);
  game->windowHolder = holder;

  // The box sits low, over the wall, between the quiver in the left corner and
  // the touch controls on the right: all stay in sight while it talks.
  const Speaker ruler = PrincessChosen() ? Speaker::Princess : Speaker::King;
  c.dialogue = BuildDialogueBox(holder->transform(), {-145, 170}, {Speaker::Bard, ruler},
                                [](SistemaDialogo& box) { box.NextText(); });
  return c;
}

// Fills in what comes from the rig, the box and the text file; the caller sets the rest. Call it
// once for each component: the portraits are appended, so a second call would double them.
void Wire(TutorialStates* s, const Canvas& c, const ArcheryRig& rig, const TutorialTexts& lines) {
  const bool princess = PrincessChosen();
  auto portrait = [&c, princess](const std::string& name) { return Ref<GameObject>(c.dialogue.Portrait(name, princess)); };
  auto lesson = [&](const LessonText& l, textoToTranslate& into) {
    into.en = l.en;
    into.es = l.es;
    // One portrait for each name, in the same order, so a speaker who talks twice is listed twice.
    for (const std::string& b : l.bardo) into.bardo.push_back(portrait(b));
  };
  lesson(lines.mover, s->mover);
  lesson(lines.zoom, s->zoom);
  lesson(lines.disparo, s->disparo);
  lesson(lines.globos, s->globos);
  lesson(lines.doncella, s->doncella);
  lesson(lines.princesa, s->princesa);
  s->player = rig.rig;
  s->window = c.dialogue.window;
  s->buttonToContinue = c.dialogue.continueButton;
  s->fakeContinue = c.dialogue.fakeContinue;
  // Without a HUD, or without one of these children, the matching field stays unset;
  // BuildTutorialScene tests the buttons and the ammunition before it uses them.
  if (rig.hud) {
    Transform* hud = rig.hud->transform();
    if (Transform* t = hud->Find("ShootButton")) s->shootButton = t->gameObject();
    if (Transform* t = hud->Find("ZoomButton")) s->zoomButton = t->gameObject();
    if (Transform* t = hud->Find("ArrowTimer")) s->ammunition = t->gameObject();
    if (Transform* t = hud->Find("PowerUpsButton")) t->gameObject()->SetActive(false);  // no power-ups here
  }
  if (rig.bow) s->bow = rig.bow->gameObject();
  s->crosshair = GameObject::FindWithTag("Crosshair");
}

}  // namespace

void BuildTutorialScene() {
  // Comes first because PrincessChosen reads Game_Manager::instance while the canvas is built.
  EnsureProfileObjects();
  BuildGround();
  const TutorialTexts lines = TutorialTexts::Load(TutorialTexts::DefaultFile());

  GameObject* controller = GameObject::Create("MiniGameManager");
  auto* source = controller->AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto* game = controller->AddComponent<MiniGameManager>();
  game->source = source;
  game->openPopUp = GameSounds::Get("popup_open");

  ArcheryRigOptions options;
  options.testPC = true;
  ArcheryRig rig = BuildArcheryRig(kArcher, 0, options);
  rig.rig->AddComponent<PointerCapture>();
  if (rig.aim) rig.aim->isTutorial = true;
  // Shows the bow's starting count at once, before any shot.
  if (rig.bow && rig.bow->arrowText) rig.bow->arrowText->text = std::to_string(rig.bow->arrows);

  Canvas c = BuildCanvas(game);
  const LanguageTable texts = LanguageTable::Load("tutorial.txt");

  GameObject* go = GameObject::Create("TutorialStates");
  go->AddComponent<AudioSource>()->playOnAwake = false;
  auto* s = go->AddComponent<TutorialStates>();
  Wire(s, c, rig, lines);
  s->dialogo = c.dialogue.box;
  s->finalSound = GameSounds::Get("victory");
  s->target = BuildTarget();
  s->moveObject = Hint(c.root, "MoveHint", texts, "Turn the view!", {0, -160}, &hud::kTop);
  // The control hints ride on their controls: they show when the lesson shows the control.
  if (s->zoomButton) {
    s->zoomArrows = Hint(s->zoomButton->transform(), "ZoomHint", texts, "Press ZOOM", {-60, 130}, nullptr);
    // Hint returns an inactive object. It is switched on here so that the button alone decides
    // whether it is seen; left off, it would stay hidden even with its button shown.
    s->zoomArrows->SetActive(true);
  }
  if (s->shootButton) {
    s->shootArrows = Hint(s->shootButton->transform(), "ShootHint", texts, "Hold SHOOT", {-120, 170}, nullptr);
    s->shootArrows->SetActive(true);
  }
  s->recharging = Hint(c.root, "RechargeHint", texts, "A balloon gives arrows", {300, 390}, &hud::kBottomLeft);
  // Round the crosshair, a ring that flashes when an arrow strikes the target or a balloon.
  ui::Image* marker = screen::MakeImage(c.root, "HitMarker", {0, 0}, {150, 150}, kGold);
  SetHudIcon(marker, HudIcon::Ring);
  marker->raycastTarget = false;
  marker->gameObject()->AddComponent<DisableOnTime>();
  // Hidden until something activates it, after which DisableOnTime puts it out again.
  marker->gameObject()->SetActive(false);
  s->hitMarker = marker->gameObject();
  s->ammunitionPosition = GameObject::Create("AmmunitionPosition");
  // Copies the place the ammunition display has now; the marker object does not follow it later.
  if (s->ammunition) s->ammunitionPosition->transform()->SetPosition(s->ammunition->transform()->position());

  GameObject* summon = GameObject::Create("GlobosSummon");
  summon->transform()->SetPosition(kBalloonsFrom);
  // The spawner receives the template, not a balloon, so no balloon exists yet.
  summon->AddComponent<BallonsTutorial>()->ballon = TutorialBalloon();
  s->globosSummon = summon;

  ui::Image* holder = screen::MakeImage(c.root, "StarsHolder", {-300, -80}, {340, 80}, {0, 0, 0, 0.5f});
  hud::Pin(holder, hud::kTopRight);
  // Centres at x -128, -64, 0, 64 and 128: stars 56 wide with gaps of 8, reaching 156 to each side
  // and so fitting the holder's half width of 170.
  for (int i = 0; i < 5; ++i)
    SetHudIcon(screen::MakeImage(holder->transform(), "Star" + std::to_string(i), {-128.0f + 64.0f * i, 0}, {56, 56}, kGold),
               HudIcon::Star);
  s->starsHolder = holder->gameObject();
  ui::Image* star = screen::MakeImage(c.root, "Star", {0, 60}, {220, 220}, kGold);
  SetHudIcon(star, HudIcon::Star);
  star->gameObject()->AddComponent<PingPongScale>();
  s->star = star->gameObject();
  s->maids = BuildMaids();

  GameObject* princess = GameObject::Create("TutorialPrincess");
  princess->transform()->SetPosition(kPrincessAt);
  princess->transform()->SetEulerAngles({0, 20, 0});
  princess->AddComponent<BoxCollider>()->SetSize({0.8f, 2, 0.6f});
  princess->AddComponent<AudioSource>()->playOnAwake = false;
  auto* p = princess->AddComponent<PrincessTutorial>();
  // Both rulers are built on the same spot under one root, whichever the profile names, and both
  // are handed to the component.
  p->Queen = Person("Queen", princess->transform(), {0.9f, 0.45f, 0.7f, 1}, true);
  p->king = Person("King", princess->transform(), {0.45f, 0.3f, 0.75f, 1}, true);
  p->kiss = {GameSounds::Get("kiss")};
  p->sound = GameSounds::Get("princess_cry");
  p->heart = Burst("Hearts", ParticlePresets::Hearts(), 2);
  for (const PrincessSaying& say : lines.princessLines) p->texts.push_back({say.en, say.sp});
  ui::Image* bubble = screen::MakeImage(c.root, "Bocadillo", {0, 200}, {800, 100}, {1, 1, 1, 0.9f});
  p->text = screen::MakeText(bubble->transform(), "Text", "", {0, 0}, {780, 90}, 36);
  p->text->color = {0.1f, 0.1f, 0.1f, 1};
  p->bocadillo = bubble->gameObject();
  s->princess = princess;
  // From the archer to a point 1.2 above the ruler's feet: (-2, 4.6, -12) - (0, 7.6, -0.6) = (-2,
  // -3, -11.4), a view backwards and down into the courtyard.
  const Vector3 look = kPrincessAt + Vector3(0, 1.2f, 0) - kArcher;
  s->princessView = Quat::LookRotation(look);

  // Gives a controller its starting focus on the continue button.
  ui::EventSystem::current().firstSelectedGameObject = c.dialogue.continueButton;
}

void RegisterTutorialScene(SceneManager& scenes) { scenes.Register("Level_Tutorial", BuildTutorialScene); }

}  // namespace wb
