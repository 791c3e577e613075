// What the player sees and hears where a shot lands, in a built Level_1,
// shot through the real bow (injected mouse button, the rig aimed the way the
// aiming camera holds it): the burst and sound by surface, the headshot mark,
// the dynamite's shake coming back exactly, a house falling, the streak
// call-out.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "common/GoldReward.h"
#include "fx/CameraShake.h"
#include "fx/HitEffects.h"
#include "level/HouseFallCue.h"
#include "level/KillStreakManager.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "player/CameraController.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/Ear.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Fixture for a whole Level_1 with a listening audio device in place of a real one. SetUp leaves
// the level in play with nothing recorded yet, so the tests can expect exact sound counts; a fatal
// failure there keeps the test body from running.
class LevelFeedback : public ::testing::Test {
 protected:
  LevelFeedback() {
    // The lambda reads the engine's clock when it is called, not now. The raw pointer is taken
    // before the move because the audio system owns the device afterwards; `ear` is a borrowed
    // view of it.
    auto device = std::make_unique<Ear>(64, [this] { return double(engine.unscaledTime()); });
    ear = device.get();
    engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
  }
  // Shuts down while the members still exist; they are destroyed after this body, the engine last
  // because it is declared first.
  ~LevelFeedback() override { engine.Shutdown(); }

  // Level_1 running, its start shop closed with PLAY.
  void SetUp() override {
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
    level = LevelManager::instance;
    ASSERT_TRUE(level && HitEffects::instance && CameraShake::instance);
    Step(30);
    ASSERT_TRUE(driver.Click("ShopClose"));
    InputSystem::Get().InjectMouseMove({960, 540});  // the pointer rests at the centre: no turn from it
    Step(10);
    // Drops what the level's opening and the shop's button sounded, so later counts start from
    // zero.
    ear->heard.clear();
  }
  void Step(int frames = 1) { engine.StepFrames(frames); }

  // Holds the rig as the aiming camera would once it turned to look at `p`.
  void AimAt(const Vector3& p) {
    // Turns the direction from the camera to `p` into pitch and yaw in degrees. Yaw is 0 along +z
    // and a point above gives a negative pitch: direction (0.6, 0, 0.8) gives pitch 0, yaw about
    // 36.9. The start rotation is subtracted because the last line adds it back.
    auto* aim = engine.FindObjectOfType<CameraController>();
    const Vector3 d = Vec3::Normalize(p - Camera::main()->transform()->position());
    const Vector3 turn =
        Vector3(-std::asin(d.y) * Mathf::Rad2Deg, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0) - aim->startRotation;
    // The wanted angles, the smoothed angles and the smoothing speed are set together; if one kept
    // its old value, the controller's smoothing could pull the rig off the target on the next
    // frame.
    aim->pitch = turn.x;
    aim->yaw = turn.y;
    aim->currentRotation = {turn.x, turn.y, 0};
    aim->rotationSmoothVelocity = {0, 0, 0};
    aim->transform()->SetLocalRotation(Quat::Euler(aim->startRotation + aim->currentRotation));
  }
  // Draws for a few frames and looses, held on `target` (a walking zombie's
  // head moves more than its size while the bow draws).
  template <class F>
  void Shoot(F target) {
    // `target` is called anew before each of the five drawing frames and once more after the
    // release, so the frame that handles the release is also aimed at where the target is now.
    InputSystem::Get().InjectMouseButton(0, true, {960, 540});
    for (int i = 0; i < 5; ++i, Step()) AimAt(target());
    InputSystem::Get().InjectMouseButton(0, false, {960, 540});
    AimAt(target());
    Step();
  }
  void Shoot(const Vector3& at) {
    Shoot([at] { return at; });
  }
  // A zombie of the pool standing at `feet`, posed for a few frames.
  ZombieController* ZombieAt(const Vector3& feet) {
    // Moved before it is switched on, so it never runs a frame at its old place. This is pool
    // entry 0, so a second call moves the same zombie.
    GameObject* z = level->zombiePool[0];
    z->transform()->SetPosition(feet);
    z->SetActive(true);
    Step(3);
    return z->GetComponent<ZombieController>();
  }
  // Depth first, the transform itself before its children; null when nothing below carries the
  // tag.
  static Transform* Tagged(Transform* t, const char* tag) {
    if (t->gameObject()->CompareTag(tag)) return t;
    for (Transform* c : t->children())
      if (Transform* found = Tagged(c, tag)) return found;
    return nullptr;
  }
  // The enum's value is the index, so `bursts` must keep the order of Surface.
  ParticleSystem& Burst(Surface s) { return *HitEffects::instance->bursts[static_cast<std::size_t>(s)]; }
  template <class F>
  bool StepUntil(int frames, F done) {
    // Tests before each step and once after the last, so a condition that already holds costs no
    // frame and one met on the final step still counts.
    for (int i = 0; i < frames; ++i, Step())
      if (done()) return true;
    return done();
  }

  // Must stay ahead of `driver`, whose initializer takes a reference to it.
  Engine engine{HeadlessConfig()};
  Ear* ear = nullptr;
  ui::UiTestDriver driver{engine};
  LevelManager* level = nullptr;
};

struct LandingCase {
  const char* name;
  Surface surface;
  bool zombie;     // shoot a zombie standing at `at` (its chest, or with `head` its head)
  bool head;
  // With a `target` name this is an offset added to that object's position: the barricade is aimed
  // at 0.7 above it.
  Vector3 at;      // the point aimed at (the zombie's feet when `zombie`)
  const char* target;  // or the named object's middle
};

// Uses WithParamInterface because LevelFeedback is already a Test; TestWithParam would bring in a
// second Test base.
class ArrowLanding : public LevelFeedback, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(ArrowLanding, BurstsAndSoundsByWhatItStruckAndMarksAHeadshot) {
  const LandingCase& c = GetParam();
  Vector3 aim = c.at;
  ZombieController* zombie = nullptr;
  Collider* skull = nullptr;
  if (c.zombie) {
    zombie = ZombieAt(c.at);
    Transform* head = Tagged(zombie->transform(), "Head");
    // The assignment inside the assert matters: a non-null `skull` is what makes `target` follow
    // the zombie, while the other cases keep the fixed `aim`.
    ASSERT_TRUE(head && (skull = head->gameObject()->GetComponent<Collider>()));
  } else if (c.target) {
    GameObject* go = GameObject::Find(c.target);
    ASSERT_TRUE(go);
    aim = go->transform()->position() + c.at;
  }
  // The head itself, or the chest under it.
  auto target = [&] { return skull ? (aim = skull->worldCenter() - Vector3(0, c.head ? 0.0f : 0.6f, 0)) : aim; };
  AimAt(target());
  Step();
  // A dot product of 0.9999 allows a little over 0.8 degrees between the view and the target.
  EXPECT_GT(Vec3::Dot(Camera::main()->transform()->forward(), Vec3::Normalize(target() - Camera::main()->transform()->position())),
            0.9999f) << "held where aimed";
  Shoot(target);
  ASSERT_TRUE(StepUntil(30, [&] { return Burst(c.surface).particleCount() > 0; }))
      << "no " << SurfaceName(c.surface) << " burst";
  // Each call of `target` on a zombie also updates `aim`, so this compares with the point held at
  // the release, not with where the zombie first stood.
  EXPECT_LT(Vec3::Distance(Burst(c.surface).transform()->position(), aim), 1.5f) << "where the arrow landed";
  for (int s = 0; s < kSurfaceCount; ++s)
    if (static_cast<Surface>(s) != c.surface) {
      EXPECT_EQ(Burst(static_cast<Surface>(s)).particleCount(), 0) << SurfaceName(static_cast<Surface>(s));
    }
  EXPECT_EQ(ear->Count(std::string("arrow_hit_") + SurfaceName(c.surface)), 1);

  if (!c.zombie) return;
  EXPECT_TRUE(zombie->dead);
  ParticleSystem* flash = HitEffects::instance->headshotFlash;
  EXPECT_EQ(flash->particleCount() > 0, c.head) << "the head's flash, only for the head";
  GoldReward* reward = engine.FindObjectOfType<GoldReward>();
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->headshot, c.head);
  TextMesh* label = reward->hshot;
  Step();
  EXPECT_EQ(label->gameObject()->activeInHierarchy(), c.head);
  if (!c.head) return;
  EXPECT_EQ(label->text(), "HEADSHOT");
  EXPECT_GT(label->outline.a, 0) << "outlined to read on any background";
  // It pops in past its size, settles, then fades out before it goes.
  float biggest = 0;
  // The peak is gathered over 30 frames and the settled size read after them: settling at 0.5
  // would need a peak above 0.6.
  for (int i = 0; i < 30; ++i, Step()) biggest = std::max(biggest, reward->transform()->localScale().x);
  const float settled = reward->transform()->localScale().x;
  EXPECT_GT(settled, 0.4f);
  EXPECT_GT(biggest, 1.2f * settled) << "pops past its size";
  Step(10);
  EXPECT_FLOAT_EQ(reward->transform()->localScale().x, settled) << "and stays there";
  EXPECT_NEAR(label->color.a, 1.0f, 1e-3f);
  // From here the reward may be destroyed at any step, so it is reached through the Ref, which
  // turns false then, and no longer through `reward` or `label`.
  Ref<GoldReward> alive(reward);
  // Stops at half faded or when the reward is gone; the assert after it tells a fade from a sudden
  // disappearance.
  for (int i = 0; i < 200 && alive && alive->hshot->color.a > 0.5f; ++i) Step();
  ASSERT_TRUE(alive) << "fades before it goes";
  EXPECT_LT(alive->hshot->color.a, 0.5f);
  Step(60);
  EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ArrowLanding,
    ::testing::Values(LandingCase{"ZombieBody", Surface::Flesh, true, false, {4, 0, 18}, nullptr},
                      LandingCase{"ZombieHead", Surface::Flesh, true, true, {-3, 0, 20}, nullptr},
                      LandingCase{"Barricade", Surface::Wood, false, false, {0, 0.7f, 0}, "Barricade"},
                      LandingCase{"Ground", Surface::Ground, false, false, {6, 0, 30}, nullptr},
                      LandingCase{"CourtyardWall", Surface::Stone, false, false, {0, 0.3f, 0}, "FenceR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFeedback, TheDynamiteShakesTheViewNotTheAimAndItComesBackExactly) {
  Game_Manager::instance->powerUps[1].amount = 1;
  PowerUps::instance->ExplosiveArrow();
  Camera* cam = Camera::main();
  AimAt({6, 0, 30});
  Step();
  // Taken after a frame at rest on the same point the shot uses, so holding the aim again adds no
  // turn and the comparisons below can be exact.
  const Quaternion aimed = cam->transform()->rotation();
  Shoot(Vector3(6, 0, 30));
  ASSERT_TRUE(StepUntil(30, [&] { return CameraShake::instance->strength() > 0; })) << "the blast kicks the view";
  EXPECT_GT(CameraShake::instance->strength(), 0.8f);
  bool turned = false;
  for (int i = 0; i < 20; ++i, Step()) {
    // Remembered across frames, since a shake may pass close to zero on any single one.
    turned = turned || Quat::Angle(cam->viewTurn, Quat::identity) > 0.3f;
    EXPECT_EQ(cam->transform()->rotation(), aimed) << "the aim never moves";
  }
  EXPECT_TRUE(turned);
  EXPECT_TRUE(StepUntil(60, [&] { return CameraShake::instance->strength() == 0; })) << "brief";
  // One more frame for the view to be set from a strength that is now zero.
  Step();
  EXPECT_EQ(cam->viewTurn, Quat::identity);
  EXPECT_EQ(cam->drawnViewMatrix(), cam->worldToCameraMatrix()) << "the picture is exactly back";
  EXPECT_EQ(cam->transform()->rotation(), aimed);
}

class HouseFalling : public LevelFeedback, public ::testing::WithParamInterface<bool> {};

// The zombies break the guarded house's barricade and door; or, with her maid
// dead first, the house shuts itself and nothing falls.
TEST_P(HouseFalling, ABrokenHouseShowsItsBannerDustAlarmAndASmallShakeAShutOneNone) {
  const bool maidAlive = GetParam();
  auto* cue = engine.FindObjectOfType<HouseFallCue>();
  ZombieObjective* house = nullptr;
  for (ZombieObjective* g : engine.FindObjectsOfType<ZombieObjective>())
    if (g->gameObject()->name().starts_with("Guarded")) house = g;
  ASSERT_TRUE(cue && house && !house->peasants.empty());
  GameObject* banner = GameObject::Find("HouseBanner");
  EXPECT_FALSE(banner) << "hidden until a house falls";
  // Copied now, because obstacles leave the list as they break. The door is the last entry, behind
  // the barricade.
  const Vector3 door = house->obstacles.back()->transform()->position();
  if (!maidAlive) house->peasants[0]->GetComponentInChildren<RagdollController>(true)->ActivateRagdoll({0, 0, 4}, nullptr);
  // Each round strikes whatever stands in front, then waits for it to break or the list to empty.
  // The wait's result is ignored and the rounds are capped at ten, so a house that shuts itself
  // cannot hang the test.
  for (int blows = 0; blows < 10 && !house->obstacles.empty(); ++blows) {
    house->obstacles.front()->GetDamage(1000);
    StepUntil(200, [&] { return house->obstacles.empty() || house->obstacles.front()->health <= 0; });
    Step(2);
  }
  Step(2);
  if (!maidAlive) {
    EXPECT_EQ(cue->fallen(), 0);
    EXPECT_EQ(ear->Count("house_fall"), 0);
    EXPECT_FALSE(GameObject::Find("HouseBanner"));
    return;
  }
  EXPECT_EQ(cue->fallen(), 1);
  banner = GameObject::Find("HouseBanner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->GetComponentInChildren<ui::Text>()->text, "A HOUSE HAS FALLEN!");
  EXPECT_EQ(ear->Count("house_fall"), 1);
  // The dust comes from the same particle system as an arrow striking the ground, moved to the
  // door.
  ParticleSystem& dust = Burst(Surface::Ground);
  EXPECT_GT(dust.particleCount(), 20);
  EXPECT_LT(Vec3::Distance(dust.transform()->position(), door), 1.5f);
  const float kick = CameraShake::instance->strength();
  EXPECT_GT(kick, 0);
  // The dynamite test asks for more than 0.8, so the two ranges cannot overlap.
  EXPECT_LT(kick, 0.6f) << "smaller than the dynamite's";
  Step(200);
  EXPECT_FALSE(GameObject::Find("HouseBanner")) << "gone after a few seconds";
  EXPECT_EQ(Camera::main()->viewTurn, Quat::identity);
}
INSTANTIATE_TEST_SUITE_P(Maid, HouseFalling, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Alive" : "DeadFirst"; });

struct StreakCase {
  const char* name;
  int kills;        // 0.5 s apart
  // One fewer than the kills, as the first is silent: 1 gives 0, 3 gives 2.
  int chimes;       // heard
  const char* pay;  // the call-out's pay once it ends; null: none
};
class StreakCallOut : public LevelFeedback, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(StreakCallOut, ShowsFromTheSecondKillChimesHigherAndShowsItsPay) {
  const StreakCase& c = GetParam();
  KillStreakManager* streak = KillStreakManager::instance;
  ASSERT_TRUE(streak);
  float lastPitch = 0;
  for (int k = 0; k < c.kills; ++k) {
    GameObject* z = level->zombiePool[static_cast<std::size_t>(k)];
    // A different pool zombie for each kill, 3 apart: x is -3, 0 and 3 for three kills.
    z->transform()->SetPosition({static_cast<float>(k) * 3 - 3, 0, 25});
    z->SetActive(true);
    Step();
    z->GetComponent<ZombieController>()->Dead(false);  // the arrow's call
    Step(30);
    EXPECT_EQ(GameObject::Find("KillStreakText") != nullptr, k >= 1) << "after kill " << k + 1;
    if (k >= 1) {
      // `lastPitch` starts at 0, so the first call-out needs just a positive pitch and each later
      // one must beat the one before.
      EXPECT_GT(streak->source->pitch, lastPitch) << "each kill a little higher";
      lastPitch = streak->source->pitch;
    }
  }
  EXPECT_EQ(ear->Count("streak"), c.chimes);
  if (c.kills > 1) {
    EXPECT_EQ(streak->number->text, std::to_string(c.kills));
  }
  // The streak ends by itself when no further kill comes; the payout is looked for one frame after
  // the count returns to 0.
  ASSERT_TRUE(StepUntil(180, [&] { return streak->killStreak == 0; }));
  Step();
  GameObject* pay = GameObject::Find("StreakPayout");
  EXPECT_FALSE(GameObject::Find("KillStreakText"));
  // Compares presence alone, so a single kill must leave no payout at all.
  ASSERT_EQ(pay != nullptr, c.pay != nullptr);
  if (!c.pay) return;
  EXPECT_EQ(pay->GetComponent<ui::Text>()->text, c.pay);
  Step(120);
  EXPECT_FALSE(GameObject::Find("StreakPayout")) << "a moment only";
}
INSTANTIATE_TEST_SUITE_P(Kills, StreakCallOut,
                         ::testing::Values(StreakCase{"OneKillNoCallOut", 1, 0, nullptr},
                                           StreakCase{"ThreeKills", 3, 2, "+30"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
