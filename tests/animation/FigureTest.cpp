// The characters' bodies and clips as the game reads them from its model
// file, and the figures they make in a real level: limbs that move while the
// characters move, zombies hunched with arms out, villagers upright.
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "level/LevelManager.h"
#include "profile/Game_Manager.h"
#include "characters/ZombieController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTemplates.h"
#include "tests/animation/AnimationTestWorld.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// The seven bones every body must have. A skin may hold more joints than these: the level test
// below also looks up "ForearmL" and "ForearmR" on zombies.
const char* const kRig[] = {"Hips", "Chest", "Head", "ArmL", "ArmR", "LegL", "LegR"};

class FigureFileTest : public EngineTest {};

TEST_F(FigureFileTest, EveryBodyStandsOnTheRigFacingForward) {
  FigureLibrary& library = FigureLibrary::Get();
  ASSERT_TRUE(library.available());
  for (const char* name : {"Zombie", "Peasant", "Maid", "Princess", "King"}) {
    SCOPED_TRACE(name);
    MeshPtr mesh = library.Mesh(name);
    ASSERT_TRUE(mesh && mesh->skin);
    const MeshSkin& skin = *mesh->skin;
    for (const char* bone : kRig) EXPECT_GE(skin.FindJoint(bone), 0) << bone;
    // The figure's left is the game's -X (the file's +X): a lost mirror swaps the sides.
    EXPECT_LT(skin.restPositions[skin.FindJoint("LegL")].x, 0);
    EXPECT_GT(skin.restPositions[skin.FindJoint("ArmR")].x, 0);
    // The skin holds one joints entry per vertex, in parallel with the mesh's vertex list, so the
    // two sizes must match.
    ASSERT_EQ(skin.joints.size(), mesh->vertices.size());
    // Faces wind outwards: each triangle's winding agrees with its normals.
    int inward = 0;
    // Indices are read in threes, and the t + 2 bound keeps an incomplete last triangle from being
    // read past the end. The cross product of two edges points to the side the corners wind
    // around; a negative dot product with the first corner's normal means the face is turned
    // inside out, and the comparison adds 1 to the count.
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
      const MeshVertex& a = mesh->vertices[mesh->indices[t]];
      const MeshVertex& b = mesh->vertices[mesh->indices[t + 1]];
      const MeshVertex& c = mesh->vertices[mesh->indices[t + 2]];
      inward += glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal) < 0;
    }
    EXPECT_EQ(inward, 0);
    // Standing on the ground, about as tall as modelled, the face (nose) in front.
    EXPECT_NEAR(mesh->boundsMin.y, 0, 0.02f);
    EXPECT_GT(mesh->boundsMax.y, 1.85f);
    EXPECT_GT(mesh->boundsMax.z, 0.14f);
  }
}

struct ClipCase {
  const char* name;
  bool loop;
  // Names in the order the clip holds them, because the vectors are compared whole: a swapped,
  // missing or extra event fails the case.
  std::vector<std::string> events;
};

TEST_F(FigureFileTest, ClipsCarryTheirLoopingAndEvents) {
  const std::vector<ClipCase> cases = {
      {"Idle", true, {}},      {"Walk", true, {}},  {"Run", true, {}},   {"Flee", true, {}},
      {"Cower", true, {}},     {"ZombieWalk", true, {}},                 {"Float", true, {}},
      {"Strike", true, {"Hit", "HandHit", "FootHit"}},                   {"Dance", true, {}},
      {"Cheer", true, {}},     {"Cry", true, {}},   {"Kiss", true, {"Kiss"}},
      {"ZombieShamble", true, {}}, {"ZombieLurch", true, {}}, {"ZombieStagger", true, {}},
      {"Lunge", true, {"HandHit", "Hit", "HeadHit", "FootHit"}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkeletonClipPtr clip = FigureLibrary::Get().Clip(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->loop, c.loop);
    std::vector<std::string> events;
    for (const ClipEvent& e : clip->events) events.push_back(e.function);
    EXPECT_EQ(events, c.events);
    // Counts the tracks that have rotation keys without asking which joints they belong to. Seven
    // is the size of kRig; joints beyond the rig may add to the count.
    int moved = 0;
    for (const SkeletonClip::Track& t : clip->tracks) moved += !t.rotations.empty();
    EXPECT_GE(moved, 7) << "every limb of the rig has keys";
  }
  SkeletonClipPtr strike = FigureLibrary::Get().Clip("Strike");
  ASSERT_TRUE(strike && !strike->events.empty());
  EXPECT_NEAR(strike->events.front().time, 0.55f, 1e-4f) << "the blow lands as the arms come down";
}

// The clips come prepared for sampling; every rotation they give, between
// keys, on them and past the ends, is the plain spherical blend to the bit.
TEST_F(FigureFileTest, PreparedClipsTurnExactlyAsThePlainBlend) {
  // Counts the samples really compared, since tracks with fewer than two keys are skipped. A
  // compared track gives 205 samples (k from -2 to 202), so passing 5000 takes at least 25 tracks:
  // 24 would give only 4920.
  int compared = 0;
  for (const char* name : {"ZombieWalk", "Strike", "Lunge", "Walk", "Run", "Dance", "Float"}) {
    SCOPED_TRACE(name);
    SkeletonClipPtr clip = FigureLibrary::Get().Clip(name);
    ASSERT_TRUE(clip);
    // A copy, so clearing the turns leaves the library's shared clip prepared. Without turns
    // SampleRotation has to work from the keys alone, which gives the reference value.
    SkeletonClip plain = *clip;
    for (SkeletonClip::Track& t : plain.tracks) t.turns.clear();
    for (std::size_t j = 0; j < clip->tracks.size(); ++j) {
      const SkeletonClip::Track& t = clip->tracks[j];
      if (t.rotations.size() < 2) continue;
      // There is one turn for each gap between neighbouring keys, so five keys need four turns.
      ASSERT_EQ(t.turns.size() + 1, t.rotations.size());
      for (int k = -2; k <= 202; ++k) {
        // Steps of half a percent of the clip's length, running one percent past both ends: for a
        // clip of 1 s, from -0.01 s to 1.01 s.
        const float seconds = clip->length * static_cast<float>(k) / 200.0f;
        const Quaternion a = SkeletonClip::SampleRotation(t, seconds);
        const Quaternion b = SkeletonClip::SampleRotation(plain.tracks[j], seconds);
        // Bytes are compared because == on floats would let 0.0 and -0.0 pass as equal.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "joint " << j << " at " << seconds << " s";
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 5000);
}

// A body posed from the prepared clips, blends and cross-fades included,
// holds its joints exactly where the same clips unprepared put them; every
// other joint has its keys thinned, so not all keys fall at the same times.
TEST_F(FigureFileTest, PreparedClipsPoseBodiesExactlyAsPlainOnes) {
  // Builds a private copy of a library clip. Both variants get the same thinned keys and differ
  // only in whether Prepare is called at the end, so a difference in pose can come only from the
  // preparation.
  auto thinned = [](const char* name, bool prepared) {
    auto clip = std::make_shared<SkeletonClip>(*FigureLibrary::Get().Clip(name));
    for (std::size_t j = 0; j < clip->tracks.size(); ++j) {
      SkeletonClip::Track& t = clip->tracks[j];
      // Both fields are reset before the keys change, so nothing worked out for the full key list
      // outlives the thinning. In the unprepared variant they stay reset.
      t.turns.clear();
      t.sameTimesAs = -1;
      // Even joints keep all their keys; odd ones keep keys 0, 2, 4 and so on. Of four keys, 0 and
      // 2 remain, so such a track also ends earlier than its neighbours.
      if (j % 2 == 0) continue;
      std::vector<float> times;
      std::vector<Quaternion> rotations;
      for (std::size_t k = 0; k < t.rotations.size(); k += 2) {
        times.push_back(t.rotationTimes[k]);
        rotations.push_back(t.rotations[k]);
      }
      // Times and rotations are parallel lists and have to be replaced together, or a key would be
      // read with another key's time.
      t.rotationTimes = times;
      t.rotations = rotations;
    }
    // Prepare has to come after the thinning, since it works from the keys as they stand.
    if (prepared) clip->Prepare();
    return SkeletonClipPtr(clip);
  };
  auto controller = [](SkeletonClipPtr walk, SkeletonClipPtr strike) {
    auto c = std::make_shared<AnimatorController>("zombie");
    c->AddBool("isHitting");
    c->AddState("Walk", {.clip = std::move(walk)});
    c->AddState("Attack", {.clip = std::move(strike)});
    c->AddTransition("Walk", "Attack", {IfTrue("isHitting")}, {.duration = 0.3f});
    c->AddTransition("Attack", "Walk", {IfFalse("isHitting")}, {.duration = 0.3f});
    return c;
  };
  FigureLibrary& library = FigureLibrary::Get();
  // The first pair of clips is prepared, the second is not; the index k below keeps controller,
  // animator and figure of one variant together.
  AnimatorControllerPtr controllers[] = {controller(thinned("ZombieWalk", true), thinned("Strike", true)),
                                         controller(thinned("ZombieWalk", false), thinned("Strike", false))};
  Animator* animators[2];
  Figure* figures[2];
  for (int k = 0; k < 2; ++k) {
    GameObject* go = engine.CreateObject("Zombie");
    figures[k] = Figure::Dress(go, library.Mesh("Zombie"), 1.0f);
    ASSERT_TRUE(figures[k]);
    animators[k] = go->AddComponent<Animator>();
    animators[k]->SetController(controllers[k]);
    // The same speed on both, so the two animators reach the same clip times on every frame and
    // their poses can be compared directly.
    animators[k]->speed = 1.37f;
  }
  int fades = 0;
  for (int frame = 0; frame < 240; ++frame) {
    // The flag flips every 50 frames: off for frames 0 to 49, on for 50 to 99, off, on, and off
    // again from 200 to 239. That makes four changes of state, two in each direction.
    for (Animator* a : animators) a->SetBool("isHitting", (frame / 50) % 2 == 1);
    Step();
    // A previous state exists while a cross-fade runs. Counting those frames lets the check after
    // the loop prove that blended poses were compared too, not just single clips.
    fades += animators[0]->previousState() != nullptr;
    const auto& a = figures[0]->joints();
    const auto& b = figures[1]->joints();
    // Both figures wear the same mesh, so index j is the same joint in both lists.
    for (std::size_t j = 0; j < a.size(); ++j) {
      const Quaternion qa = a[j]->localRotation(), qb = b[j]->localRotation();
      ASSERT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0) << "joint " << j << " at frame " << frame;
    }
  }
  EXPECT_GT(fades, 20);
}

TEST_F(FigureFileTest, AnUnreadableFileGivesPlainBodiesThatStillStrike) {
  TempDir dir;
  const auto bad = dir.path() / "figures.glb";
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before LoadFrom reads it. The letters "glTF" are how a real binary glTF file begins, but
  // nothing valid follows them.
  std::ofstream(bad) << "glTF but not really";
  LogCapture log;
  // The failed load has to come before the zombie is instantiated below, because the shared
  // library decides whether it gets a modelled body or primitives.
  FigureLibrary::Get().LoadFrom(bad);
  EXPECT_FALSE(FigureLibrary::Get().available());
  EXPECT_EQ(log.Lines("figures: cannot read"), 1);

  GameObject* z = Instantiate(ZombieTemplate(), Vector3(0.0f), Quat::identity);
  EXPECT_FALSE(z->GetComponent<Figure>());
  EXPECT_GE(z->GetComponentsInChildren<MeshRenderer>().size(), 7u) << "a primitive on every bone";
  const AnimatorController* c = z->GetComponent<Animator>()->controller();
  ASSERT_TRUE(c);
  int attack = c->FindState("Attack");
  // FindState's result is used as an index, so a negative one must stop the test here. The event
  // count is likewise asserted before front() is called.
  ASSERT_GE(attack, 0);
  ASSERT_EQ(c->states()[attack].events.size(), 3u);
  EXPECT_EQ(c->states()[attack].events.front().function, "Hit");
}

// Far bodies are posed less often; their animators (and events) still run.
TEST_F(FigureFileTest, FarBodiesArePosedLessOftenThanNearOnes) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto c = std::make_shared<AnimatorController>("walk");
  c->AddState("Walk", {.clip = FigureLibrary::Get().Clip("Walk")});
  // Eight poses in eight frames means one per frame, four means every second frame, two every
  // fourth. As eight is a multiple of both intervals, the counts come out the same whichever frame
  // a body's turn falls on.
  struct Case {
    float distance;
    int posesIn8Frames;
  };
  const Case cases[] = {{10, 8}, {50, 4}, {100, 2}};
  std::vector<Figure*> figures;
  for (const Case& k : cases) {
    GameObject* who = GameObject::Create("Walker");
    who->transform()->SetPosition({0, 0, k.distance});
    figures.push_back(Figure::Dress(who, FigureLibrary::Get().Mesh("Peasant"), 1.0f));
    who->AddComponent<Animator>()->SetController(c);
  }
  Step(2);
  std::vector<int> poses(figures.size(), 0);
  for (int f = 0; f < 8; ++f) {
    std::vector<Quaternion> before;
    // Joint 5 stands in for the whole body: a frame counts as posed when that joint's rotation
    // differs from the one saved just before the step.
    for (Figure* fig : figures) before.push_back(fig->joints()[5]->localRotation());
    Step();
    for (std::size_t i = 0; i < figures.size(); ++i) poses[i] += before[i] != figures[i]->joints()[5]->localRotation();
  }
  for (std::size_t i = 0; i < figures.size(); ++i) {
    EXPECT_EQ(poses[i], cases[i].posesIn8Frames) << cases[i].distance << " m";
    // Checked for all three distances, so a body that is rarely posed must still have its animator
    // advanced on the frames between.
    EXPECT_GT(figures[i]->GetComponent<Animator>()->normalizedTime(), 0.15f) << "its animator ran on";
  }
}

// --- in a level ---------------------------------------------------------------

class LevelFigureTest : public EngineTest {
 protected:
  // The scene must be registered before it can be loaded by name. The lambda captures the number
  // by value because the engine keeps it after this call returns.
  void Load(int number) {
    engine.scenes().Register("Level_" + std::to_string(number), [number] { BuildLevelScene(number); });
    engine.scenes().LoadSceneImmediately("Level_" + std::to_string(number));
  }
  // Needs a component whose object has a Figure. Returns null when no joint has the name, and the
  // callers below use the result without a check, so ask only for bones the body has.
  static Transform* Bone(Component* c, const char* name) {
    for (Transform* t : c->GetComponent<Figure>()->joints())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
};

TEST_F(LevelFigureTest, WalkersSwingTheirLimbsZombiesHunchWithArmsOutVillagersStandUp) {
  Load(1);
  std::vector<ZombieController*> zombies;
  for (int frame = 0; frame < 3000 && zombies.size() < 2; ++frame) {  // the first zombies come out and walk
    Step();
    // The list is rebuilt from the living objects after each step, so no pointer to a zombie
    // removed meanwhile is kept. If fewer than two qualify within 3000 frames, the test goes on
    // with what the last frame found.
    zombies.clear();
    for (ZombieController* z : FindObjectsOfType<ZombieController>()) {
      Animator* a = z->GetComponent<Animator>();
      const bool walking = a->IsInState("Walk") || a->IsInState("Shamble") || a->IsInState("Lurch") || a->IsInState("Stagger");
      // A normalized time above 1 means the gait has played through once, so the zombie is well
      // into its walk rather than just entering it.
      if (!z->dead && walking && a->normalizedTime() > 1) zombies.push_back(z);
    }
  }
  std::vector<PeasantController*> peasants;
  for (PeasantController* p : FindObjectsOfType<PeasantController>())
    if (p->isFree && !p->dead) peasants.push_back(p);
  // Without these two checks, the loops below would pass on empty lists.
  ASSERT_FALSE(zombies.empty());
  ASSERT_FALSE(peasants.empty());

  // Zombies first, then peasants. The lists before and swing use the same index as this one.
  std::vector<Component*> walkers(zombies.begin(), zombies.end());
  walkers.insert(walkers.end(), peasants.begin(), peasants.end());
  std::vector<Quaternion> before;
  for (Component* w : walkers) {
    ASSERT_TRUE(w->GetComponent<Figure>()) << w->gameObject()->name();
    before.push_back(Bone(w, "LegL")->localRotation());
  }
  // The slowest gaits take well over a second a stride: watch half a second of it.
  std::vector<float> swing(walkers.size(), 0.0f);
  // Keeps the largest turn away from the starting rotation. Comparing only the first and last
  // frames could miss a leg that swings out and comes back within the half second.
  for (int f = 0; f < 30; ++f) {
    Step();
    for (std::size_t i = 0; i < walkers.size(); ++i)
      swing[i] = std::max(swing[i], Quat::Angle(before[i], Bone(walkers[i], "LegL")->localRotation()));
  }
  for (std::size_t i = 0; i < walkers.size(); ++i)
    EXPECT_GT(swing[i], 3.0f) << walkers[i]->gameObject()->name() << " moves its legs";

  for (ZombieController* z : zombies) {
    Transform* root = z->transform();
    // Every gait keeps at least one arm reaching out in front.
    float reach = -1;
    for (const char* side : {"L", "R"}) {
      // The direction of the upper arm, from its own joint to the forearm's.
      Vector3 arm = Bone(z, (std::string("Forearm") + side).c_str())->position() - Bone(z, (std::string("Arm") + side).c_str())->position();
      reach = std::max(reach, glm::dot(glm::normalize(arm), root->forward()));
    }
    // Both vectors have unit length, so the dot product is the cosine of the angle between them:
    // 0.7 is about 46 degrees from straight ahead, and 0.95 below is a chest leaning more than
    // about 18 degrees.
    EXPECT_GT(reach, 0.7f) << "an arm reaches out in front";
    EXPECT_LT(glm::dot(Bone(z, "Chest")->up(), Vec3::up), 0.95f) << "hunched";
  }
  for (PeasantController* p : peasants) {
    // A cosine above 0.9 allows a lean of up to about 26 degrees.
    EXPECT_GT(glm::dot(Bone(p, "Chest")->up(), Vec3::up), 0.9f) << "upright";
    Vector3 arm = Bone(p, "ForearmR")->position() - Bone(p, "ArmR")->position();
    EXPECT_LT(glm::dot(glm::normalize(arm), p->transform()->forward()), 0.7f) << "no zombie's reach";
  }
}

// Once the main door is down she cries for help: the sob plays with the cry,
// then she hurries on. The king, when chosen, wears his own body.
struct WhoCase {
  bool princess;
  const char* body;
};
class LevelPrincessTest : public LevelFigureTest, public ::testing::WithParamInterface<WhoCase> {};

TEST_P(LevelPrincessTest, SheCriesWhenTheDoorFallsInHerOwnBody) {
  auto* profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
  // The choice must be made before Load, which builds the scene and dresses the character.
  profile->isPrinces = GetParam().princess;
  Load(1);
  auto* p = FindObjectOfType<Princes>();
  ASSERT_TRUE(p && p->sMesh);
  // Compares pointers: she must wear the library's shared mesh itself, not one that merely looks
  // like it.
  EXPECT_EQ(p->sMesh->mesh, FigureLibrary::Get().Mesh(GetParam().body));
  Step(2);
  Animator* anim = p->GetComponent<Animator>();
  // Rules out a cry that was already playing, which would make the search below succeed without
  // the door falling.
  EXPECT_FALSE(anim->IsInState("Cry"));
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level && level->door);
  level->door->health = 0;
  int cried = -1;
  // Stops at the first frame that shows the cry, so the 120 frames stepped afterwards count from
  // its start. If none shows it within 30 frames, cried stays -1.
  for (int f = 0; f < 30 && cried < 0; ++f) {
    Step();
    if (anim->IsInState("Cry")) cried = f;
  }
  EXPECT_GE(cried, 0) << "the cry for help comes with its sob";
  Step(120);
  EXPECT_FALSE(anim->IsInState("Cry")) << "and she hurries on";
}
INSTANTIATE_TEST_SUITE_P(Who, LevelPrincessTest,
                         ::testing::Values(WhoCase{true, "Princess"}, WhoCase{false, "King"}));

}  // namespace
}  // namespace wb::test
