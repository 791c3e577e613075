/*
 * Puts the people into a built level, together with the display that reports on them and the scene
 * that plays when it is won. BuildLevelPeople runs the steps in order: doorsteps, display,
 * peasants, maids, princess, win sequence; later steps look up or fill what earlier ones made.
 * Villagers and effects are Templates, a name with a function that builds a fresh object on each
 * use, so what such a function captures is shared by its copies. Bodies come from the figures'
 * file when it has them and from primitives otherwise, on the same kind of rig. The display is
 * wired by handing its texts and images to components, which update them during play.
 */
#include "scenes/LevelPeople.h"
#include "scenes/MinigameRewardPanel.h"
#include "scenes/Portraits.h"

#include <memory>
#include <string>

#include "common/ArrowFollow.h"
#include "common/HudComfort.h"
#include "characters/MaidCanvas.h"
#include "characters/MaidCanvasManager.h"
#include "characters/NPCHome.h"
#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieObjective.h"
#include "fx/DestroyOnTime.h"
#include "fx/GameSounds.h"
#include "fx/LookAtCamera.h"
#include "fx/ParticlePresets.h"
#include "level/CubicBezier.h"
#include "level/DangerCue.h"
#include "level/FireworkSystem.h"
#include "level/GameOverImage.h"
#include "level/GoldCanvas.h"
#include "level/HouseFallCue.h"
#include "level/GoldHolder.h"
#include "common/GoldReward.h"
#include "level/HumanBarHolder.h"
#include "level/KillStreakManager.h"
#include "level/LevelCanvas.h"
#include "level/LevelManager.h"
#include "level/OnWinEvents.h"
#include "level/StarHUD.h"
#include "level/StarWinCanvas.h"
#include "level/WinManager.h"
#include "level/ZombieCounter.h"
#include "minigames/MinigameReward.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "scenes/FigureLooks.h"
#include "scenes/HudIcons.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelTemplates.h"
#include "scenes/ScreenParts.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

using palette::kApple;
using palette::kHeart;
using palette::kSkin;
constexpr float kDoorstep = 2.9f;  // units from a house's centre to where its villagers are safe

// The villager's look: skin and clothes on every bone; the chest's is
// returned so its colour can tell who the villager is. Only without the
// figures' file.
MeshRenderer* Dress(GameObject* root, const Color& clothes) {
  // Stays null when no bone is called "Chest", so a caller that reads the renderer has to check it
  // first, as BuildPrincess does.
  MeshRenderer* chest = nullptr;
  DressBones(root, kSkin, clothes, [&chest](Rigidbody& bone, GameObject& look, bool) {
    if (bone.name() == "Chest") chest = look.GetComponent<MeshRenderer>();
  });
  return chest;
}

// The figure's body in its look (its tint falls on the clothes), else primitives.
MeshRenderer* DressPerson(GameObject* root, const FigureLook* look, const Color& clothes) {
  // Two things lead to the primitives: no look for this kind, or a look that DressFigure could not
  // put on.
  if (look)
    if (MeshRenderer* figure = DressFigure(root, *look)) return figure;
  return Dress(root, clothes);
}

// The n-th of a kind, its rig built at its look's height (`height` without the figures' file).
const FigureLook* LookOf(GameObject* root, std::string_view kind, int n, float height, FigureLook& look) {
  // Set before the lookup, because a failed lookup leaves the look untouched and a successful one
  // replaces the height. The rig below is therefore built at the right height in both cases.
  look.height = height;
  const bool figure = FigureLookFor(kind, n, look);
  RagdollBuilder::Humanoid(root, {.height = look.height});
  // The pointer refers to the caller's own variable, which must live until the body has been
  // dressed; null tells DressPerson to use primitives.
  return figure ? &look : nullptr;
}

// Built once per engine (the clips come from its figure library).
struct PeopleMotionsCache {
  // Peasants and maids need separate controllers because their "Idle" states play different clips.
  AnimatorControllerPtr peasant, maid, princess;
};

// Peasants flee through the village; a maid cowers in her house until it falls.
AnimatorControllerPtr VillagerMotions(bool free) {
  // A reference to the cache's slot, not a copy of it: the assignment at the end fills the cache,
  // and the next villager of this sort gets the finished controller back at once.
  AnimatorControllerPtr& shared = free ? Engine::Current().State<PeopleMotionsCache>().peasant
                                       : Engine::Current().State<PeopleMotionsCache>().maid;
  if (shared) return shared;
  auto c = std::make_shared<AnimatorController>("villager");
  c->AddBool("isFree");
  // The state is called "Idle" for both sorts and only the clip behind it differs, so code that
  // plays states by name need not know which sort it has.
  AddClipState(*c, "Idle", free ? "Idle" : "Cower", 2.0f);
  AddClipState(*c, "Run", "Flee", 0.7f);
  // The names "Dance" and "Celeb" must match the ones VillagerTemplate puts in dance and
  // celebAnim.
  AddClipState(*c, "Dance", "Dance", 1.2f);
  AddClipState(*c, "Celeb", "Cheer", 0.8f);
  // Only idle and running follow the flag, so a dance or a cheer once played stays.
  c->AddTransition("Idle", "Run", {{"isFree", CondOp::True}});
  c->AddTransition("Run", "Idle", {{"isFree", CondOp::False}});
  // Stored only once all states and transitions are in place, so the cache does not hold a
  // half-built controller.
  shared = std::move(c);
  return shared;
}

AnimatorControllerPtr PrincessMotions() {
  // The same pattern as VillagerMotions: the slot is filled on the first call and every later call
  // returns it.
  AnimatorControllerPtr& shared = Engine::Current().State<PeopleMotionsCache>().princess;
  if (shared) return shared;
  auto c = std::make_shared<AnimatorController>("princess");
  c->AddBool("isMoving");
  c->AddTrigger("cry");
  AddClipState(*c, "Idle", "Idle", 2.0f);
  AddClipState(*c, "Run", "Run", 0.7f);
  AddClipState(*c, "Kiss", "Kiss", 1.6f, {{"Kiss", 0.5f}});
  // Sobbing while she hurries on: hands to the face, feet still stepping.
  AddClipState(*c, "Cry", "Cry", 1.5f);
  c->AddTransition("Idle", "Run", {{"isMoving", CondOp::True}});
  c->AddTransition("Run", "Idle", {{"isMoving", CondOp::False}});
  c->AddTransition("Idle", "Cry", {{"cry", CondOp::True}}, {.duration = 0.2f});
  c->AddTransition("Run", "Cry", {{"cry", CondOp::True}}, {.duration = 0.2f});
  // Both ways out of "Cry" wait for the same exit time and ask opposite values of isMoving, so one
  // of them fits whether she is walking or standing, and she cannot be left sobbing.
  c->AddTransition("Cry", "Run", {{"isMoving", CondOp::True}}, {.exitTime = 1, .duration = 0.25f});
  c->AddTransition("Cry", "Idle", {{"isMoving", CondOp::False}}, {.exitTime = 1, .duration = 0.25f});
  shared = std::move(c);
  return shared;
}

// A one-shot effect that removes itself after `life` seconds. The settings are copied into the
// function, so the caller's may go away, but the name is kept as a bare pointer: pass a string
// literal or something that outlives the template.
Template Burst(const char* name, ParticleSettings settings, float life) {
  return {name, [name, settings, life] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = settings;
            go->AddComponent<DestroyOnTime>()->time = life;
            return go;
          }};
}

// Villagers and the princess share this walker and differ only in speed. It is returned so the
// caller can switch it off, as VillagerTemplate does for maids.
NavMeshAgent* Agent(GameObject* go, float speed) {
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->radius = 0.3f;
  agent->height = 1.7f;
  agent->speed = speed;
  agent->acceleration = 10;
  agent->angularSpeed = 360;
  return agent;
}

AudioSource* Voice(GameObject* go) {
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Fully placed in the world, so a cry fades with its distance from the listener, unlike the
  // friendly-hit sound below.
  source->spatialBlend = 1;
  return source;
}

// A heart in a warm pink on a white backing, facing +Z: it must read as a
// friend's life, never as an enemy's red health pip.
MeshPtr HeartMesh() {
  auto heart = [](MeshBuilder& b, float size, float z, const Color& c) {
    // Two flattened spheres make the lobes and a square box turned by 45 degrees the point. At
    // size 1 the box's half diagonal is 0.62 * 0.707, about 0.44, so the tip sits near y = -0.57.
    const float r = 0.3f * size;
    for (float side : {-1.0f, 1.0f}) b.AddSphere(MeshBuilder::Place({side * 0.26f * size, 0.12f * size, z}, {2 * r, 2 * r, 0.35f}), c, 10, 4);
    b.AddBox(MeshBuilder::Place({0, -0.13f * size, z}, {0.62f * size, 0.62f * size, 0.33f}, Quat::Euler(0, 0, 45)), c);
  };
  MeshBuilder b;
  // The white heart is a quarter larger and set back by 0.1, so it shows as a rim around the pink
  // one when seen from the +Z side.
  heart(b, 1.25f, -0.06f, {1, 1, 1, 1});
  heart(b, 1.0f, 0.04f, palette::kFriendHeart);
  return b.Build();
}

// Over a villager the player's own arrow struck: a big red cross over a
// falling heart, a burst of hearts and a "wrong" sound, seen and heard from
// the wall (the sound is not placed, so distance does not hide it).
Template FriendlyHitTemplate(const MeshPtr& heart, const MaterialPtr& heartLook) {
  // Made once here and captured below, so all the crosses of this template share one material and
  // one mesh. Unlit, it keeps its red in shadow and at night.
  auto crossLook = std::make_shared<Material>();
  crossLook->unlit = true;
  crossLook->color = {0.95f, 0.12f, 0.1f, 1};
  MeshPtr cross = MeshBuilder()
                      .AddBox(MeshBuilder::Place({0, 0, 0.1f}, {1.5f, 0.3f, 0.1f}, Quat::Euler(0, 0, 45)), {1, 1, 1, 1})
                      .AddBox(MeshBuilder::Place({0, 0, 0.1f}, {1.5f, 0.3f, 0.1f}, Quat::Euler(0, 0, -45)), {1, 1, 1, 1})
                      .Build();
  return {"FriendlyHit", [heart, heartLook, cross, crossLook] {
            GameObject* go = GameObject::Create("FriendlyHit");
            // On the parent, so that heart and cross turn to the camera together and stay lined
            // up.
            go->AddComponent<LookAtCamera>();
            GameObject* h = GameObject::Create("Heart", go->transform());
            h->transform()->SetLocalScale(Vector3(0.9f));
            auto* hr = h->AddComponent<MeshRenderer>();
            hr->mesh = heart;
            hr->material = heartLook;
            hr->castShadows = false;
            GameObject* x = GameObject::Create("Cross", go->transform());
            auto* xr = x->AddComponent<MeshRenderer>();
            xr->mesh = cross;
            xr->material = crossLook;
            xr->castShadows = false;
            // The preset is a running stream; without looping and with no steady emission, only
            // the single burst of 12 hearts is left.
            ParticleSettings burst = ParticlePresets::Hearts();
            burst.loop = false;
            burst.emissionRate = 0;
            burst.burstCount = 12;
            burst.startSpeed = 2.5f;
            burst.coneAngle = 70;
            go->AddComponent<ParticleSystem>()->settings = burst;
            auto* voice = go->AddComponent<AudioSource>();
            voice->playOnAwake = false;
            voice->clip = GameSounds::Get("friendly_hit");
            // Scheduled while the object is being built, so each copy clears itself away and
            // whoever spawns one need not keep track of it.
            Destroy(go, 1.6f);
            return go;
          }};
}

void Hearts(PeasantController* p, const MeshPtr& mesh, const MaterialPtr& material) {
  // A child of the villager, so the row of hearts moves along 2.2 units above the feet.
  GameObject* canvas = GameObject::Create("Hearts", p->transform());
  canvas->transform()->SetLocalPosition({0, 2.2f, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject* h = GameObject::Create("Heart" + std::to_string(i), canvas->transform());
    // Offsets of -0.3, 0 and 0.3 centre the three hearts over the head; they enter the villager's
    // list from first to last in that order.
    h->transform()->SetLocalPosition({0.3f * static_cast<float>(i - 1), 0, 0});
    h->transform()->SetLocalScale(Vector3(0.22f));
    auto* look = h->AddComponent<MeshRenderer>();
    look->mesh = mesh;
    look->material = material;
    look->castShadows = false;
    p->hearts.emplace_back(h);
  }
  canvas->AddComponent<LookAtCamera>();  // the hearts face the archer wherever the villager walks
  p->canvas = canvas;
}

}  // namespace

Template VillagerTemplate(bool free) {
  // Bodies in turn, so the field mixes them the same way every run; the
  // hearts share one mesh and one unlit material.
  auto made = std::make_shared<int>(0);
  // Heart mesh, material and friendly-hit template are built once per call of VillagerTemplate,
  // not once per villager. Changing the material for one villager would change it for all that
  // came from this template.
  MeshPtr heart = HeartMesh();
  auto heartLook = std::make_shared<Material>();
  heartLook->unlit = true;
  Template friendlyHit = FriendlyHitTemplate(heart, heartLook);
  return {free ? "Peasant" : "Maid", [free, made, heart, heartLook, friendlyHit] {
            // The counter sits behind a shared pointer, so copies of the template go on with one
            // count. A second call of VillagerTemplate starts its own count at 0.
            const int n = (*made)++;
            GameObject* v = GameObject::Create(free ? "Peasant" : "Maid");
            FigureLook look;
            // LookOf is an argument and therefore runs before DressPerson's body: the rig's bones
            // exist by the time they are dressed. `look` is declared outside the call because the
            // returned pointer refers to it.
            MeshRenderer* body = DressPerson(v, LookOf(v, free ? "Peasant" : "Maid", n, 1.65f, look), {0.6f, 0.45f, 0.3f, 1});
            // A maid has the same walker, but switched off, so it does not move her out of the
            // house where she is placed.
            Agent(v, 1.5f)->SetEnabled(free);
            v->AddComponent<Animator>()->SetController(VillagerMotions(free));
            Voice(v);
            v->AddComponent<RagdollController>();
            auto* p = v->AddComponent<PeasantController>();
            p->isFree = free;
            p->meshHolder = body;
            // Warm clothes: nothing a zombie wears.
            p->aspects = {{0.85f, 0.3f, 0.22f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.95f, 0.82f, 0.35f, 1},
                          {0.3f, 0.55f, 0.9f, 1}, {0.75f, 0.45f, 0.8f, 1}};
            // State names in the controller from VillagerMotions; a name changed in one place must
            // change in the other.
            p->dance = {"Dance"};
            p->celebAnim = {"Celeb"};
            p->reachDoor = GameSounds::Get("peasant_saved");
            p->getHit = GameSounds::Get("peasant_cry");
            p->shine = Burst("Shine", ParticlePresets::Sparkles(), 2);
            p->starEffect = Burst("MaidStar", ParticlePresets::Sparkles(), 3);
            p->peasantParticles = Burst("PeasantPuff", ParticlePresets::Puff(), 2);
            // Captured ready-made, so a new villager does not build the cross and its material
            // again.
            p->friendlyHit = friendlyHit;
            // Looked up by name among the rig's transforms; without a "Hips" bone the field keeps
            // its default.
            if (Transform* hips = v->transform()->Find("Hips")) p->hips = hips->gameObject();
            p->root = v;
            p->minimapMarker = MinimapMarkerTemplate();
            Hearts(p, heart, heartLook);
            return v;
          }};
}

// Moves the "NPCHome" tag from each house to a new point in front of its door. It has to run
// before anything looks up homes by that tag, or a villager could be sent to the middle of a
// house.
void BuildDoorsteps() {
  for (GameObject* house : GameObject::FindGameObjectsWithTag("NPCHome")) {
    // Doorsteps carry the tag as well, so they are passed over here. As the houses lose it below,
    // running this a second time adds nothing.
    if (house->name() == "Doorstep") continue;
    // A house is guarded when it has a ZombieObjective on it or below it, inactive ones included.
    bool guarded = house->GetComponentInChildren<ZombieObjective>(true) != nullptr;
    GameObject* step = GameObject::Create("Doorstep", house->transform());
    // The point lies 2.9 units out, on the -Z side of a guarded house and the +Z side of a plain
    // one. The turn below makes it face away from the house in both cases.
    step->transform()->SetLocalPosition({0, 0, guarded ? -kDoorstep : kDoorstep});
    step->transform()->SetLocalRotation(guarded ? Quat::Euler(0, 180, 0) : Quat::identity);
    step->SetTag("NPCHome");
    house->SetTag("House");  // its middle is inside the walls: villagers run for the doorstep
  }
}

std::vector<PeasantController*> BuildPeasants(const LevelPeopleSpec& spec) {
  std::vector<PeasantController*> out;
  Template t = VillagerTemplate(true);
  for (int i = 0; i < spec.peasants; ++i) {
    // A fixed scatter: the same field every run.
    float fx = static_cast<float>((i * 7) % 11) / 10.0f * 2 - 1;
    // Both factors run from -1 to 1. For i = 3 they are 21 % 11 = 10, giving 1, and 15 % 7 = 1,
    // giving about -0.67. The pair repeats only after 77 villagers, beyond the layout's limit of
    // 50, so no two share a spot while both half-sizes are above zero.
    float fz = static_cast<float>((i * 5) % 7) / 6.0f * 2 - 1;
    // The half-size's second number spreads the field along z; every peasant starts at the
    // centre's height.
    Vector3 at = spec.fieldCentre + Vector3(fx * spec.fieldHalfSize.x, 0, fz * spec.fieldHalfSize.y);
    GameObject* v = Instantiate(t, at, Quat::Euler(0, 180, 0));
    out.push_back(v->GetComponent<PeasantController>());
  }
  return out;
}

// Puts one maid into each house that has a ZombieObjective and links her to it, and to a panel
// where there is one. Accepts null panels: the maids are then made without any display.
std::vector<PeasantController*> BuildMaids(MaidCanvasManager* panels) {
  std::vector<PeasantController*> out;
  Template t = VillagerTemplate(false);
  for (ZombieObjective* group : FindObjectsOfType<ZombieObjective>(true)) {
    Transform* house = group->transform()->parent();
    if (!house) continue;  // barricades in the field hold nobody
    // Placed at the house's centre and made a child of the objective, not of the house itself.
    GameObject* maid = Instantiate(t, house->position(), house->rotation(), group->transform());
    auto* p = maid->GetComponent<PeasantController>();
    group->peasants.emplace_back(p);
    out.push_back(p);
    // The panel takes the objective's first obstacle, so an objective without obstacles gets none,
    // though its maid still exists. The number comes from the list after she was added, so the
    // first maid is 1, and it counts maids rather than panels.
    if (panels && !group->obstacles.empty())
      panels->Add(group->obstacles.front(), p, Say("level.txt", "Maid") + " " + std::to_string(out.size()));
  }
  return out;
}

// Dresses and equips an object that the scene already contains instead of creating one, so she
// stands wherever that object was put. Returns null without it, and the caller must allow for
// that.
Princes* BuildPrincess(GameObject* place, const LevelPeopleSpec& spec) {
  if (!place) return nullptr;
  FigureLook look;
  MeshRenderer* dress = DressPerson(place, LookOf(place, "Princess", 0, 1.7f, look), {0.95f, 0.55f, 0.8f, 1});
  Agent(place, 2.5f);
  place->AddComponent<Animator>()->SetController(PrincessMotions());
  Voice(place);
  place->AddComponent<RagdollController>();
  auto* p = place->AddComponent<Princes>();
  p->sMesh = dress;
  // Only a skinned figure can trade its mesh for the king's. With the primitive body, or none,
  // both meshes stay unset.
  if (dress && dress->skinned()) {
    p->princessBody = dress->mesh;
    p->kingBody = FigureLibrary::Get().Mesh("King");
  }
  p->Offsets = spec.princessOffsets;
  // The one the zombies want, on the minimap too.
  GameObject* marker = Instantiate(MinimapMarkerTemplate(), Vec3::zero, Quat::identity);
  // The marker is an object of its own and not her child, so it is told here whom to follow.
  if (auto* follow = marker->GetComponent<ArrowFollow>()) follow->Init(place, nullptr, ArrowFollow::kPrincess, false);
  // The princess's cry comes first and the king's second; keep that order when replacing sounds.
  p->onHit = {GameSounds::Get("princess_cry"), GameSounds::Get("king_cry")};
  p->help = {GameSounds::Get("princess_help")};
  p->helpKing = {GameSounds::Get("king_help")};
  p->kiss = {GameSounds::Get("kiss")};
  p->heart = Burst("Heart", ParticlePresets::Hearts(), 2);
  GameObject* apple = GameObject::Create("Apple", place->transform());
  apple->transform()->SetLocalPosition({0, 1.95f, 0});  // on top of the crown
  apple->transform()->SetLocalScale(Vector3(0.18f));
  Look(apple, PrimitiveType::Sphere, kApple);
  apple->AddComponent<SphereCollider>();
  auto* body = apple->AddComponent<Rigidbody>();
  // Kinematic and without gravity, the apple stays on the crown as a child of hers instead of
  // falling off when she moves.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  p->apple = apple;
  return p;
}

// The warnings once the zombies are through: a banner under the counters when
// the main door falls, and a pulsing heart over the ruler while she lives.
static void BuildDangerCue(Transform* root) {
  using namespace screen;
  auto* cue = root->gameObject()->AddComponent<DangerCue>();
  cue->canvas = root->gameObject()->GetComponent<ui::Canvas>();
  ui::Image* banner = MakeImage(root, "BreachBanner", {0, -250}, {820, 92}, {0.55f, 0.06f, 0.04f, 0.88f});
  hud::Pin(banner, hud::kTop);
  // None of the banners, markers and labels here takes raycasts; otherwise a warning would catch
  // presses meant for what lies beneath it.
  banner->raycastTarget = false;
  ui::Text* line = MakeText(banner->transform(), "Label", "THE GATE IS BREACHED!", {0, 0}, {800, 88}, 50);
  line->raycastTarget = false;
  DarkEdge(line);
  // The English text is also the key into the language table, so the wording in MakeText and in
  // this call must be changed together.
  Translate(line, LanguageTable::Load("level.txt"), "THE GATE IS BREACHED!");
  cue->breachBanner = banner->gameObject();

  ui::Image* marker = MakeImage(root, "DangerMarker", {0, 0}, {96, 96}, {0.75f, 0.05f, 0.05f, 0.85f});
  // Both anchors sit in the bottom left corner, so the marker's position counts from there and can
  // be set directly from a point on the screen.
  marker->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {0, 0});
  SetHudIcon(marker, HudIcon::Disc);
  marker->raycastTarget = false;
  ui::Image* heart = MakeImage(marker->transform(), "Heart", {0, 6}, {60, 60}, {1, 0.85f, 0.85f, 1});
  SetHudIcon(heart, HudIcon::Heart);
  heart->raycastTarget = false;
  ui::Text* help = MakeText(marker->transform(), "Label", "HELP!", {0, -70}, {220, 50}, 34);
  help->raycastTarget = false;
  DarkEdge(help);
  Translate(help, LanguageTable::Load("level.txt"), "HELP!");
  cue->marker = marker->GetComponent<ui::RectTransform>();

  // Under the gate's banner, amber rather than red: a house, not the gate.
  auto* house = root->gameObject()->AddComponent<HouseFallCue>();
  // 100 units below the gate's banner with a height of 92, which leaves 8 units between the two
  // when both show.
  ui::Image* houseBanner = MakeImage(root, "HouseBanner", {0, -350}, {820, 92}, {0.5f, 0.28f, 0.04f, 0.88f});
  hud::Pin(houseBanner, hud::kTop);
  houseBanner->raycastTarget = false;
  ui::Text* houseLine = MakeText(houseBanner->transform(), "Label", "A HOUSE HAS FALLEN!", {0, 0}, {800, 88}, 50);
  houseLine->raycastTarget = false;
  DarkEdge(houseLine);
  Translate(houseLine, LanguageTable::Load("level.txt"), "A HOUSE HAS FALLEN!");
  house->banner = houseBanner->gameObject();
  // The alarm has an object of its own, so showing or hiding the banner does not affect the sound.
  house->source = GameObject::Create("HouseAlarm", root)->AddComponent<AudioSource>();
  house->source->playOnAwake = false;
  house->alarm = GameSounds::Get("house_fall");
}

// Builds the display on the level's canvas and returns the maid panels for BuildMaids to fill.
// `level` may be null, and its lose and win windows may be missing: the parts inside them are then
// left out, while the counters, stars and panels are made all the same.
MaidCanvasManager* BuildLevelDisplay(LevelManager* level) {
  using namespace screen;
  // A canvas already in the scene is used again, so that windows on it and this display share one
  // drawing order; the comfort component is likewise added only when absent.
  GameObject* canvasObject = GameObject::Find("LevelCanvas");
  if (!canvasObject) canvasObject = MakeCanvas("LevelCanvas", 5)->gameObject();
  Transform* root = canvasObject->transform();
  if (!canvasObject->GetComponent<HudComfort>()) canvasObject->AddComponent<HudComfort>();

  ui::Image* gold = MakeImage(root, "GoldHolder", {hud::kIconX, hud::RowY(hud::GoldRow)}, Vector2(hud::kIconSize),
                              {1, 0.8f, 0.2f, 1});
  hud::Pin(gold, hud::kTopLeft);
  SetHudIcon(gold, HudIcon::Coin);
  gold->gameObject()->SetTag("GoldHolder");
  gold->raycastTarget = false;
  // kCountAt lies 12 units below the icon's middle to leave room for a row name above. The gold
  // row has no name, so adding 12 brings its count level with the coin.
  auto* goldText = MakeText(gold->transform(), "Count", "0", hud::kCountAt + Vector2(0, 12), hud::kCountSize, 40,
                            ui::TextAnchor::MiddleLeft);
  goldText->raycastTarget = false;
  goldText->color = {1, 0.88f, 0.4f, 1};
  DarkEdge(goldText);
  gold->gameObject()->AddComponent<GoldCanvas>()->text = goldText;
  // The coin's bounce is added on the same object that carries the gold holder and the counter.
  CoinBounce(gold->gameObject());
  auto* holder = gold->gameObject()->AddComponent<GoldHolder>();
  holder->getMoney = {GameSounds::Get("coin")};
  holder->source = gold->gameObject()->AddComponent<AudioSource>();
  holder->source->playOnAwake = false;

  GameObject* streakObject = GameObject::Create("KillStreak", root);
  auto* streak = streakObject->AddComponent<KillStreakManager>();
  // Set here because the streak manager pays into the gold counter built just above, which is why
  // that one comes first.
  streak->goldHolder = holder;
  // The call-out: a warm plate with the streak's length in gold; the pay shows in its place once it ends.
  // Between the villagers' row and the gate's banner, clear of both.
  ui::Image* streakPanel = MakeImage(root, "KillStreakText", {0, -164}, {340, 76}, {0.5f, 0.14f, 0.04f, 0.85f});
  hud::Pin(streakPanel, hud::kTop);
  streakPanel->raycastTarget = false;
  ui::Text* streakLabel = MakeText(streakPanel->transform(), "Label", "STREAK x", {-50, 0}, {230, 72}, 36);
  streakLabel->raycastTarget = false;
  DarkEdge(streakLabel);
  Translate(streakLabel, LanguageTable::Load("level.txt"), "STREAK x");
  streak->number = MakeText(streakPanel->transform(), "Number", "0", {112, 0}, {100, 72}, 52);
  streak->number->raycastTarget = false;
  streak->number->color = {1, 0.86f, 0.3f, 1};
  DarkEdge(streak->number);
  streak->textHolder = streakPanel->gameObject();
  streak->display = CoinBounce(streakPanel->gameObject());
  // Hidden until a streak is shown. The manager sits on its own object, which stays active, so it
  // can still run and switch the plate on.
  streakPanel->gameObject()->SetActive(false);
  streak->source = streakObject->AddComponent<AudioSource>();
  streak->source->playOnAwake = false;
  streak->chime = GameSounds::Get("streak");
  ui::Text* payout = MakeText(root, "StreakPayout", "+0", {0, -164}, {300, 76}, 56);
  // The payout has the same anchor and position as the plate, so it appears exactly where the
  // streak was.
  hud::Pin(payout, hud::kTop);
  payout->raycastTarget = false;
  payout->color = {1, 0.86f, 0.3f, 1};
  DarkEdge(payout);
  payout->gameObject()->SetActive(false);
  streak->payout = payout;

  // One mark per villager of the level, under the zombie count.
  ui::RectTransform* bar = ui::RectTransform::Create("HumanBar", root);
  // The whole bar hangs from the middle of the top edge; the marks are placed within it from the
  // spacing below.
  bar->SetAnchors({0.5f, 1}, {0.5f, 1});
  bar->anchoredPosition = {0, -104};
  auto* people = bar->gameObject()->AddComponent<HumanBarHolder>();
  people->amountHuman = -1;
  people->spacing = 34;
  people->element = {"HumanMark", [] {
                       ui::RectTransform* mark = ui::RectTransform::Create("HumanMark");
                       mark->sizeDelta = {30, 30};
                       ui::Image* person = MakeImage(mark->transform(), "Person", {0, 0}, {30, 30}, {0.55f, 0.8f, 1, 0.9f});
                       SetHudIcon(person, HudIcon::Person);
                       person->raycastTarget = false;
                       // The grey figure lies exactly over the blue one and, made later, is drawn
                       // on top of it while both are active.
                       ui::Image* lost = MakeImage(mark->transform(), "Lost", {0, 0}, {30, 30}, {0.3f, 0.3f, 0.3f, 0.9f});
                       SetHudIcon(lost, HudIcon::Person);
                       lost->raycastTarget = false;
                       return mark->gameObject();
                     }};

  // The column in the middle of the top edge leaves little room. With heights taken around their
  // centres, the counter spans -26 to -86, the villagers' marks -89 to -119, the streak plate -126
  // to -202, the gate's banner -204 to -296 and the house banner down to -396. A taller piece
  // pushes into its neighbour.
  auto* zombies = MakeText(root, "ZombieCounter", "0 / 0", {0, -56}, {300, 60}, 44);
  hud::Pin(zombies, hud::kTop);
  zombies->raycastTarget = false;
  DarkEdge(zombies);
  zombies->gameObject()->AddComponent<ZombieCounter>()->text = zombies;
  auto* name = MakeText(root, "LevelName", "", hud::kLevelName, {300, 60}, 40, ui::TextAnchor::MiddleLeft);
  hud::Pin(name, hud::kTopLeft);
  name->raycastTarget = false;
  DarkEdge(name);
  name->gameObject()->AddComponent<LevelCanvas>()->text = name;

  GameObject* stars = GameObject::Create("StarHUD", root);
  auto* hud = stars->AddComponent<StarHUD>();
  // Five stars when there is no level to ask.
  hud->stars = level ? level->Stars : 5;
  for (int i = 0; i < hud->stars; ++i) {
    // The row grows to the left from a fixed right end, clear of the pause button. With five stars
    // the first stands at -170 - 58 * 4 = -402 and the last at -170.
    float x = hud::kStarsRight - hud::kStarStep * static_cast<float>(hud->stars - 1 - i);
    ui::Image* s = MakeImage(root, "Star" + std::to_string(i), {x, hud::kPause.y}, {54, 54}, {1, 0.85f, 0.1f, 1});
    hud::Pin(s, hud::kTopRight);
    SetHudIcon(s, HudIcon::Star);
    s->raycastTarget = false;
    hud->starsPool.emplace_back(s->gameObject());
  }

  // Maid panels down the right side; the manager pairs them with the maids.
  GameObject* panelsObject = GameObject::Create("MaidPanels", root);
  auto* panels = panelsObject->AddComponent<MaidCanvasManager>();
  for (int i = 0; i < 3; ++i) {
    // The three panels stand at -200, -324 and -448; at 110 units high they leave 14 between them.
    float y = hud::kMaidTop - hud::kMaidStep * static_cast<float>(i);
    ui::Image* back = MakeImage(panelsObject->transform(), "MaidPanel" + std::to_string(i), {hud::kMaidX, y}, {300, 110},
                                {0.1f, 0.1f, 0.15f, 0.6f});
    hud::Pin(back, hud::kTopRight);
    back->raycastTarget = false;
    auto* panel = back->gameObject()->AddComponent<MaidCanvas>();
    panel->fondo = back;
    // Each step takes 0.25 from red and adds it to green, so the three colours are (0.85, 0.3,
    // 0.5), (0.6, 0.55, 0.5) and (0.35, 0.8, 0.5). A fourth panel would push green to 1.05, past
    // the top of the range.
    panel->material = Color{0.85f - 0.25f * static_cast<float>(i), 0.3f + 0.25f * static_cast<float>(i), 0.5f, 1};
    // Her face in a ring of her colour, the colour her dress wears in the field.
    panel->maidImage = MakeImage(back->transform(), "Picture", {-110, 0}, {86, 86}, panel->material);
    SetHudIcon(panel->maidImage, HudIcon::Disc);
    ui::Image* face = MakeImage(panel->maidImage->transform(), "Face", {0, 0}, {74, 74}, {1, 1, 1, 1});
    face->sprite = PortraitPicture(Speaker::Maid);
    face->raycastTarget = false;
    panel->portrait = face->gameObject();
    ui::Image* saved = MakeImage(panel->maidImage->transform(), "SavedStar", {0, 0}, {70, 70}, {1, 0.85f, 0.25f, 1});
    SetHudIcon(saved, HudIcon::Star);
    saved->raycastTarget = false;
    saved->gameObject()->SetActive(false);
    panel->savedMark = saved->gameObject();
    panel->obstacleFill = MakeImage(back->transform(), "Fill", {40, -25}, {180, 20}, {0.3f, 0.8f, 0.3f, 1});
    // As a filled image the bar shows a share of its width, so its level can change without
    // resizing it.
    panel->obstacleFill->type = ui::ImageType::Filled;
    panel->obstacleFill->fillMethod = ui::FillMethod::Horizontal;
    ui::Text* nameText = MakeText(back->transform(), "Name", "", {40, 20}, {200, 40}, 28);
    DarkEdge(nameText);  // "SAVED" stands on the sky once the panel's backing goes
    panel->nombre = nameText->gameObject();
    // The hearts occupy the same strip as the fill bar, at y = -25. One parent holds all three, so
    // they can be shown or hidden together.
    panel->hearts = GameObject::Create("Hearts", back->transform());
    for (int h = 0; h < 3; ++h)
      SetHudIcon(MakeImage(panel->hearts->transform(), "Heart", {10 + 40.0f * static_cast<float>(h), -25}, {30, 30}, kHeart),
                 HudIcon::Heart);
    // Makes an invisible mark, one unit large and fully transparent, whose only use is its
    // position: the panel's name and star have prepared places on the same parent, and moving them
    // means moving these marks.
    auto place = [&](const char* n, Vector2 at) {
      ui::Image* mark = MakeImage(back->transform(), n, at, {1, 1}, {0, 0, 0, 0});
      mark->raycastTarget = false;
      return mark->gameObject();
    };
    panel->nombrePositionCorazones = place("NameWithHearts", {40, 20});
    // Level with the panel's middle, as a saved maid's name has no row beneath it to make room
    // for.
    panel->nombrePositionSalvada = place("NameSaved", {40, 0});
    panel->posicionEstrella = place("StarPlace", {-110, 0});
  }

  BuildMinimap(root, {0, 0, 42}, 46);
  BuildDangerCue(root);

  if (level && level->loseCanvas) {
    // Between the title and the buttons: who fell, and to whom.
    ui::Image* picture = MakeImage(level->loseCanvas->transform(), "GameOverImage", {0, 132}, {176, 176}, {1, 1, 1, 1});
    picture->raycastTarget = false;
    auto* gameOver = picture->gameObject()->AddComponent<GameOverImage>();
    gameOver->image = picture;
    gameOver->reina = GameOverPictures(true);
    gameOver->rey = GameOverPictures(false);
    ui::Text* cause = MakeText(level->loseCanvas->transform(), "LossCause", "", {0, 6}, {840, 60}, 40);
    cause->raycastTarget = false;
    cause->color = {1, 0.86f, 0.6f, 1};
    gameOver->cause = cause;
    // The first index tells who fell, princess then king, and the second what did it, the player's
    // arrow then the zombies. The order has to stay as it is, since the texts carry no other
    // label.
    gameOver->causes = {{{Say("level.txt", "Your arrow struck the princess!"), Say("level.txt", "The zombies got the princess!")},
                         {Say("level.txt", "Your arrow struck the king!"), Say("level.txt", "The zombies got the king!")}}};
  }
  // Built after the windows, the HUD would draw over them and their dimming;
  // they go back on top of it, and the fade from black above everything.
  if (level)
    for (GameObject* top : {level->backGround.get(), level->windowHolder.get(), level->fadeIn.get()})
      if (top && top->transform()->parent() == root) top->transform()->SetAsLastSibling();
  // Everything after this belongs to the win window. The return must hand back the panels here
  // too, or the maids of a level without that window would have none.
  if (!level || !level->winCanvas) return panels;
  Transform* win = level->winCanvas->transform();
  auto* score = level->winCanvas->AddComponent<WinManager>();
  // Adds one line of the score table and returns the text of its value, the part the score
  // changes. The English word serves three purposes: shown label, key into the language table and
  // start of both object names.
  auto line = [&](const char* english, float y) {
    Translate(MakeText(win, std::string(english) + "Label", english, {-160, y}, {300, 50}, 32, ui::TextAnchor::MiddleLeft),
              LanguageTable::Load("level.txt"), english);
    return MakeText(win, std::string(english) + "Value", "0", {160, y}, {200, 50}, 32, ui::TextAnchor::MiddleRight);
  };
  // The lines stand 40 units apart, from 210 down to 10, above the star row at -65.
  score->textCoin = line("Gold", 210);
  score->HeadShotText = line("Headshots", 170);
  score->ballonsText = line("Balloons", 130);
  score->civiliansText = line("Rescued", 90);
  score->scoreText = line("Score", 50);
  score->maxScore = line("Best", 10);
  // Five places, dim until earned; the earned stars land on them one by one.
  ui::RectTransform* starRow = ui::RectTransform::Create("WinStars", win);
  starRow->anchoredPosition = {0, -65};
  auto* winStars = starRow->gameObject()->AddComponent<StarWinCanvas>();
  winStars->source = starRow->gameObject()->AddComponent<AudioSource>();
  winStars->source->playOnAwake = false;
  winStars->clip = GameSounds::Get("win_star");
  for (int i = 0; i < 5; ++i) {
    // Centres at -200, -100, 0, 100 and 200, with 20 units between stars 80 wide. The row has five
    // places whatever number of stars the level has.
    const Vector2 at{-200 + 100.0f * static_cast<float>(i), 0};
    ui::Image* place = MakeImage(starRow->transform(), "WinStarPlace" + std::to_string(i), at, {80, 80}, {0, 0, 0, 0.4f});
    SetHudIcon(place, HudIcon::Star);
    place->raycastTarget = false;
    ui::Image* s = MakeImage(starRow->transform(), "WinStar" + std::to_string(i), at, {80, 80}, {1, 0.85f, 0.1f, 1});
    SetHudIcon(s, HudIcon::Star);
    s->raycastTarget = false;
    // Each gold star waits hidden right on top of its dim place, so showing it is enough to fill
    // the place.
    s->gameObject()->SetActive(false);
    winStars->stars.emplace_back(s->gameObject());
  }
  score->starsShown = winStars;
  // The score lines and the stars play through one audio source, on the star row.
  score->source = winStars->source;
  score->lineClip = GameSounds::Get("coin");
  // Collected before the reward panel is built, so any buttons that panel brings stay out of this
  // list. Hidden buttons are included.
  for (ui::Button* b : level->winCanvas->GetComponentsInChildren<ui::Button>(true)) score->buttons.emplace_back(b->gameObject());
  BuildMinigameRewardPanel(level->winCanvas);
  // Has to come after the panel is built, or there would be no MinigameReward to find.
  score->reward = level->winCanvas->GetComponentInChildren<MinigameReward>(true);
  return panels;
}

// Prepares the camera flight, fireworks and parade around the princess's place, all of it given as
// offsets from that point. Call it after BuildPrincess: the princess is looked up below to receive
// the camera.
void BuildWinSequence(LevelManager* level, const Vector3& princess) {
  GameObject* cam = GameObject::Create("WinCamera");
  cam->AddComponent<Camera>()->depth = 5;  // over the archer's view once it is on
  // Switched off from the start, so the archer's camera keeps the picture until the level is won.
  cam->SetActive(false);
  if (level) level->secondCam = cam;

  GameObject* pathObject = GameObject::Create("WinPath");
  // The flight sits on an object apart from the camera, which stays active while the camera itself
  // is off.
  auto* flight = pathObject->AddComponent<CubicBezier>();
  flight->_camera = cam;
  // From high over the field down to face the princess from the front. It stops
  // outside the fence and above the heads, looking down at her over the parade
  // (which walks the courtyard just in front of her); the last span points at her.
  flight->path = BezierPath({princess + Vector3(-18, 16, 40), princess + Vector3(10, 12, 26),
                             princess + Vector3(0, 8.5f, 16.5f), princess + Vector3(0, 6, 11)});
  // The camera holds the last view of her instead of starting the path again.
  flight->end = EndOfPathInstruction::Stop;
  flight->speed = 9;
  GameObject* target = GameObject::Create("PrincessLook");
  // Raised 1.5 units, so that the camera looks at her upper body and not at the ground under her
  // feet.
  target->transform()->SetPosition(princess + Vector3(0, 1.5f, 0));
  flight->princesPos = target;
  if (auto* p = FindObjectOfType<Princes>(true)) p->trailCamera = cam;

  // As a child of the switched-off camera, the fireworks are inactive until that camera is turned
  // on.
  GameObject* fireworks = GameObject::Create("Fireworks", cam->transform());
  fireworks->transform()->SetPosition(princess + Vector3(0, 9, -6));
  auto* fx = fireworks->AddComponent<FireworkSystem>();
  fx->fireworks = {Burst("Firework", ParticlePresets::Fireworks(), 3)};
  fx->clips = {GameSounds::Get("firework")};
  fx->source = fireworks->AddComponent<AudioSource>();
  fx->source->playOnAwake = false;

  // The parade walks across the courtyard between two doors.
  auto side = [&](const char* name, float x) {
    GameObject* group = GameObject::Create(name);
    group->transform()->SetPosition(princess + Vector3(x, 0, 2));
    group->transform()->SetRotation(Quat::Euler(0, x < 0 ? 90.0f : -90.0f, 0));
    for (int i = 0; i < 4; ++i) {
      GameObject* p = GameObject::Create("Point" + std::to_string(i), group->transform());
      // The points lead inwards and away from her: on the left side, x = -12, they run from -8.4
      // at z 1.5 to -3 at z 3.9, and the right side mirrors them. These are world positions, so
      // the group's turn does not shift them.
      p->transform()->SetPosition(princess + Vector3(x * (0.7f - 0.15f * static_cast<float>(i)), 0, 1.5f + 0.8f * static_cast<float>(i)));
    }
    return group;
  };
  auto* parade = pathObject->AddComponent<OnWinEvents>();
  parade->leftPoint = side("ParadeLeft", -12);
  parade->rightPoint = side("ParadeRight", 12);
  // The start of each side is also its door, so moving a side moves both.
  parade->leftDoor = parade->leftPoint;
  parade->rightDoor = parade->rightPoint;
  // A template of its own, whose count starts afresh: the parade begins with the first peasant
  // look again, however many peasants the field has.
  parade->villager = VillagerTemplate(true);
}

// The entry point for a level's people. It expects the houses, their objectives and the object
// tagged "Princes" to be in the scene already, because it finds them by tag and type.
void BuildLevelPeople(LevelManager* level, const LevelPeopleSpec& spec) {
  BuildDoorsteps();
  // Made before the maids, who are entered into its panels as they are created.
  MaidCanvasManager* panels = BuildLevelDisplay(level);
  std::vector<PeasantController*> people = BuildPeasants(spec);
  std::vector<PeasantController*> maids = BuildMaids(panels);
  // The panels pair only from three maids on; fewer would leave them blank.
  if (panels && maids.size() < 3) panels->gameObject()->SetActive(false);
  // Peasants and maids go into one list, so a house opens for a maid on the run as well as for a
  // peasant.
  people.insert(people.end(), maids.begin(), maids.end());
  // The house doors open for any villager nearby.
  for (NPCHome* home : FindObjectsOfType<NPCHome>(true))
    for (PeasantController* p : people) home->npcs.emplace_back(p->gameObject());
  GameObject* place = GameObject::FindWithTag("Princes");
  Princes* princess = BuildPrincess(place, spec);
  // Last, since it needs the princess both as an object and for her position. Without her the
  // scene is centred on a fixed spot 3 units in front of the wall.
  BuildWinSequence(level, princess ? princess->transform()->position() : Vector3(0, 0, 3));
}

}  // namespace wb
