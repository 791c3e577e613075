// The galleries as the game builds them from assets/minigames/, played by
// real arrows from the archer's eye: the balloons' stars and clock, the
// boards' faces, the crowd's clock-paid stars and the falling zombies' water.
#include <fstream>

#include <gtest/gtest.h>

#include "minigames/BallonMinigame.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/CountDownBased.h"
#include "minigames/MinigameSearchWomllie.h"
#include "minigames/MinigameWollieItem.h"
#include "minigames/TargetScript.h"
#include "minigames/ZombieFalling.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "scenes/MinigameLayout.h"
#include "scenes/MinigameScenes.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

// Pins both sides of the star boundaries for a full score of 12. With canZero the stars step up at
// 4, 8 and 12, and a score beyond the full one, such as 30, stays at three. Without it a score of
// 0 already has one star, and the steps come at 5 and 9.
TEST(ScoreCounter, StarsForAScoreWithAndWithoutZeroStars) {
  struct Case {
    int score;
    bool canZero;
    int stars;
  };
  for (Case c : {Case{0, true, 0}, Case{3, true, 0}, Case{4, true, 1}, Case{7, true, 1}, Case{8, true, 2}, Case{11, true, 2},
                 Case{12, true, 3}, Case{30, true, 3}, Case{0, false, 1}, Case{4, false, 1}, Case{5, false, 2},
                 Case{8, false, 2}, Case{9, false, 3}})
    EXPECT_EQ(BallonMinigameManager::StarsFor(c.score, 12, c.canZero), c.stars) << c.score << " " << c.canZero;
}

// The balloons nearest to rising into the archer's view, up in the air now.
BallonMinigame* NextBalloon() {
  BallonMinigame* best = nullptr;
  // Keeps the highest unbroken balloon strictly between heights 2 and 14: of three at 3, 9 and 15,
  // the one at 9 is chosen.
  for (BallonMinigame* b : FindObjectsOfType<BallonMinigame>())
    if (!b->isBroken && b->transform()->position().y > 2 && b->transform()->position().y < 14 &&
        (!best || b->transform()->position().y > best->transform()->position().y))
      best = b;
  // Null when no balloon is inside the band; callers must then step the scene and ask again.
  return best;
}

// Moves the aim point up by 0.45 of the balloon's velocity, so a balloon rising at 2 is aimed at
// 0.9 above where it is now. Only the height is led.
Vector3 Lead(BallonMinigame* b) {
  // The arrow takes a few frames to get there; the balloon keeps rising.
  return b->transform()->position() + Vector3(0, b->velocity * 0.45f, 0);
}

TEST_F(GalleryTest, TheTwelfthBalloonGivesThreeStarsAndEndsTheClockWithAWin) {
  Load("Minigame_Balloons");
  ASSERT_TRUE(game);
  ASSERT_GT(Release(), 0);
  auto* score = FindObjectOfType<BallonMinigameManager>();
  auto* bow = FindObjectOfType<ShootArrow>();
  ASSERT_TRUE(score && bow);
  // The bow starts with arrows of its own, so the check at the end needs this starting count.
  const int arrowsBefore = bow->arrows;
  int arrowsGiven = 0;
  // The limit on tries keeps misses and an empty sky from looping forever; a shortfall is then
  // caught by the assertion on twelve.
  for (int tries = 0; tries < 200 && score->ballons < 12; ++tries) {
    BallonMinigame* b = NextBalloon();
    if (!b) {
      Step(10);
      continue;
    }
    // The count is taken before the shot, so a miss adds nothing to arrowsGiven.
    const int before = score->ballons;
    ShootAndWait(Lead(b), 40);
    if (score->ballons > before) arrowsGiven += b->arrowAmount;
    // One balloon short of the full score there are two stars and no win, so what is checked after
    // the loop comes from the twelfth.
    if (score->ballons == 11) {
      EXPECT_EQ(game->starts, 2);
      EXPECT_FALSE(game->win);
    }
  }
  ASSERT_EQ(score->ballons, 12);
  auto* clock = FindObjectOfType<CountDownBased>();
  // The clock and the win flag are read after these steps, the stars in the profile only after two
  // more, once the win has been settled.
  Step(2);
  EXPECT_EQ(game->starts, 3);
  EXPECT_LE(clock->inGameIndex, 0) << "the clock ends at once";
  EXPECT_TRUE(game->win);
  EXPECT_FALSE(game->lose);
  Step(2);
  EXPECT_EQ(Game_Manager::instance->levels[18].stars, 3);
  EXPECT_EQ(game->gold, arrowsGiven) << "as much gold as arrows";
  // Twelve balloons at the smallest gift of 2 make 24.
  EXPECT_GE(game->gold, 24) << "2, 4 or 6 a balloon";
  // The test's arrows are not the bow's; the bow also refills with time.
  EXPECT_GE(bow->arrows, arrowsBefore + arrowsGiven);
}

// Three is just under the first star's threshold of 4, so the counter is still 0 when the time
// runs out, and that decides the loss.
TEST_F(GalleryTest, ThreeBalloonsEarnNoStarSoTheClockLosesButTheirGoldStays) {
  Load("Minigame_Balloons");
  ASSERT_GT(Release(), 0);
  auto* score = FindObjectOfType<BallonMinigameManager>();
  // Starting the profile at nothing lets its gold be compared directly with what this run earned.
  Game_Manager::instance->gold = 0;
  for (int tries = 0; tries < 60 && score->ballons < 3; ++tries) {
    if (BallonMinigame* b = NextBalloon())
      ShootAndWait(Lead(b), 40);
    else
      Step(10);
  }
  ASSERT_EQ(score->ballons, 3);
  // Three balloons at 2 to 6 each give between 6 and 18. The amount is kept here, before the loss,
  // as the value the profile must reach.
  const int gold = game->gold;
  EXPECT_GE(gold, 6);
  EXPECT_LE(gold, 18);
  // StepUntil gives -1 at its limit, so a run that never ends fails here.
  ASSERT_GT(StepUntil([this] { return game->win || game->lose; }), 0);
  EXPECT_TRUE(game->lose);
  EXPECT_EQ(game->starts, 0);
  // The flag comes first and the profile is compared a step later, after the settlement.
  Step();
  EXPECT_EQ(Game_Manager::instance->gold, gold);
}

// A board that stands and turns, its face toward the camera or away.
TargetScript* StandingBoard(bool faceToPlayer) {
  const Vector3 eye = Camera::main()->transform()->position();
  for (TargetScript* t : FindObjectsOfType<TargetScript>()) {
    // Squarely one way or the other, not edge on.
    float facing = glm::dot(t->transform()->forward(), glm::normalize(eye - t->transform()->position()));
    // A board's face looks against its forward axis, so a forward pointing away from the eye means
    // the face is toward the player. The dot product is a cosine: beyond 0.8 either way means
    // within about 37 degrees of square. Boards that cannot rotate or are already hit are passed
    // over.
    if (t->canRotate && !t->isHit && (faceToPlayer ? facing < -0.8f : facing > 0.8f)) return t;
  }
  // Null until some board has turned far enough, which is why the test polls this function.
  return nullptr;
}

// Both shots are made in one run, the harmless one first: the strike on the back must leave the
// run going for the second to be able to lose it.
TEST_F(GalleryTest, ABoardStruckOnItsBackDoesNothingAndAVillagerOnItsFaceLosesAtOnce) {
  Load("Minigame_Targets");
  ASSERT_GT(Release(), 0);
  TargetScript* back = nullptr;
  // The condition also stores the board it found, so the pointer is the one that satisfied it. The
  // wait is limited to 600 frames.
  ASSERT_GT(StepUntil([&] { return (back = StandingBoard(false)) != nullptr; }, 60 * 10), 0);
  // Stop it turning so the arrow meets it as it is now.
  back->canRotate = false;
  Step();
  // If the board could be hit now, the shot below would say nothing about its back.
  ASSERT_FALSE(back->canbehitted);
  ShootAndWait(back->transform()->TransformPoint({0, 1, 0}), 40);
  EXPECT_FALSE(back->isHit) << "the arrow is spent on its back";
  EXPECT_EQ(game->gold, 0);
  EXPECT_FALSE(game->lose);

  TargetScript* face = nullptr;
  ASSERT_GT(StepUntil([&] { return (face = StandingBoard(true)) != nullptr; }, 60 * 10), 0);
  face->canRotate = false;
  // Only a villager's face loses the run. The loop repeats Switch until the picture is a villager,
  // not counting on a single call to change it.
  if (face->isZombie) {
    // Give it the other picture the way the board does behind its back.
    while (face->isZombie) face->Switch();
  }
  Step();
  game->starts = 2;  // stars earned do not save the run
  ShootAndWait(face->transform()->TransformPoint({0, 1, 0}), 40);
  EXPECT_TRUE(face->isHit);
  EXPECT_TRUE(game->lose);
  EXPECT_FALSE(game->win);
}

MinigameWollieItem* TheZombie() {
  for (MinigameWollieItem* i : FindObjectsOfType<MinigameWollieItem>())
    if (i->isZombie) return i;
  return nullptr;
}

// Runs the same scene twice, once with the clock nearly full and once in its last third, to
// compare the two ends of the pay scale.
TEST_F(GalleryTest, FindingTheZombieEarlyPays30AndThreeStarsLate10AndOne) {
  for (bool early : {true, false}) {
    SCOPED_TRACE(early ? "early" : "late");
    Load("Minigame_Search");
    Game_Manager::instance->levels[21].stars = 0;  // the early run's best stays otherwise
    ASSERT_GT(Release(), 0);
    Step();
    MinigameWollieItem* zombie = TheZombie();
    ASSERT_TRUE(zombie);
    // The zombie is one of the items, so it is taken off the total: 30 items leave 29 decoys.
    int decoys = static_cast<int>(FindObjectsOfType<MinigameWollieItem>().size()) - 1;
    EXPECT_EQ(decoys, 29);
    auto* clock = FindObjectOfType<CountDownBased>();
    // The clock counts down. Going half a unit below a third of inGame keeps the shot clear of the
    // boundary: with inGame at 60 the wait ends under 19.5.
    if (!early) StepUntil([&] { return clock->inGameIndex < clock->inGame / 3.0f - 0.5f; });
    // A decoy struck changes nothing.
    for (MinigameWollieItem* i : FindObjectsOfType<MinigameWollieItem>())
      if (!i->isZombie) {
        // One decoy is enough; the aim is 0.9 above its origin, the same height used for the
        // zombie.
        ShootAndWait(i->transform()->TransformPoint({0, 0.9f, 0}), 20);
        break;
      }
    EXPECT_FALSE(game->win);
    ShootAndWait(zombie->transform()->TransformPoint({0, 0.9f, 0}), 30);
    ASSERT_TRUE(game->win);
    EXPECT_EQ(game->gold, early ? 30 : 10);
    // Gold is in the run's own count already, but the stars are read from the profile after one
    // more step.
    Step();
    EXPECT_EQ(Game_Manager::instance->levels[21].stars, early ? 3 : 1);
  }
}

TEST_F(GalleryTest, AFallingZombieInTheWaterAfterTheWinLeavesTheScoreAndEachBouncePaysAtOnce) {
  Load("Minigame_Falling");
  ASSERT_GT(Release(), 0);
  auto* score = FindObjectOfType<BallonMinigameManager>();
  const int start = score->ballons;
  // The score starts at four, not zero, so a zombie lost to the water could lower it; the last
  // check relies on that.
  ASSERT_EQ(start, 4);
  // One bounce, struck by an arrow: a coin to the run and one to the profile at once.
  ZombieFalling* first = FindObjectsOfType<ZombieFalling>().front();
  Step(5);
  // Taken right before the shot, so the single coin shows as a difference of one.
  const int profileGold = Game_Manager::instance->gold;
  Rigidbody* body = first->GetComponent<Rigidbody>();
  ASSERT_FALSE(body->isKinematic()) << "free at the release";
  // Leads the moving body by 0.35 of its velocity: falling at 4, it is aimed at 1.4 lower than its
  // present height.
  Vector3 at = first->transform()->TransformPoint({0, 0.9f, 0}) + body->velocity() * 0.35f;
  ShootAndWait(at, 15);
  // A gold count of exactly one proves a single bounce. On a miss the failure is recorded without
  // stopping, so the water part below still runs.
  if (game->gold == 1) {
    EXPECT_EQ(Game_Manager::instance->gold, profileGold + 1);
    EXPECT_GT(body->velocity().y, 0) << "bounced up";
  } else {
    ADD_FAILURE() << "the arrow missed the falling zombie";
  }
  // The run is won; the zombies then go into the water.
  game->win = true;
  // Done once no living zombie remains, which also holds if none are left in the scene at all.
  ASSERT_GT(StepUntil([] {
              for (ZombieFalling* z : FindObjectsOfType<ZombieFalling>())
                if (!z->isDead) return false;
              return true;
            }),
            0);
  EXPECT_EQ(score->ballons, start);
}

TEST(MinigameLayouts, EveryGalleryFileReadsAndABadNumberKeepsItsDefault) {
  for (const char* scene : {"Minigame_Balloons", "Minigame_Targets", "Minigame_Whack", "Minigame_Search", "Minigame_Apple",
                            "Minigame_Windmill", "Minigame_Falling"}) {
    // A fresh layout for each scene, so values read for one cannot carry over to the next.
    MinigameLayout l;
    EXPECT_TRUE(LoadMinigameLayout(MinigameLayoutFile(scene), l)) << scene;
  }
  TempDir dir;
  // Two numbers are out of range and two fields are good. The load must still succeed: 500 and -1
  // fall back to the defaults while the kind and the 20 are taken.
  std::ofstream(dir.path() / "a.json") << R"({"kind": "whack", "targets": 500, "inGame": 20, "initCount": -1})";
  std::ofstream(dir.path() / "b.json") << R"({"kind": "darts"})";
  MinigameLayout l;
  ASSERT_TRUE(LoadMinigameLayout(dir.path() / "a.json", l));
  EXPECT_EQ(l.kind, GalleryKind::Whack);
  EXPECT_EQ(l.targets, MinigameLayout{}.targets) << "500 targets is out of range";
  EXPECT_EQ(l.initCount, MinigameLayout{}.initCount);
  EXPECT_EQ(l.inGame, 20);
  // A kind that is not known fails the whole load, unlike a bad number, and the layout keeps its
  // default kind.
  MinigameLayout untouched;
  EXPECT_FALSE(LoadMinigameLayout(dir.path() / "b.json", untouched)) << "an unknown gallery";
  EXPECT_EQ(untouched.kind, GalleryKind::Balloons);
}

TEST(MinigameFrame, TheInstructionsAndTheTitleAreInThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* scene;
    const char* title;          // the level table's name
    const char* instructions;   // the start of the file's text
  };
  // The empty start matches any text, so the last case rests on the title, on the text not being
  // empty and on the absence of English.
  for (const Case& c : {Case{"en", "Minigame_Cannon", "Cannon", "The cannon fires"},
                        Case{"es", "Minigame_Cannon", "Cañón", "¡El cañón dispara"},
                        Case{"es", "Minigame_Balloons", "Globos", ""}}) {
    EngineConfig config = HeadlessConfig();
    // The language is set before the engine is built from the config, so each case needs an engine
    // of its own.
    config.systemLanguage = c.language;
    Engine engine(config);
    Log::Configure({}, "error");
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(c.scene));
    engine.StepFrames(2);
    MiniGameManager* game = MiniGameManager::instance;
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Lname, c.title) << c.language;
    auto* clock = game->GetComponent<CountDownBased>();
    ASSERT_TRUE(clock && clock->initInstructions);
    const std::string shown = clock->initInstructions->text;
    EXPECT_FALSE(shown.empty());
    // Searching backwards from position 0 can only match at the very start, so 0 means the text
    // begins as expected.
    EXPECT_EQ(shown.rfind(c.instructions, 0), 0u) << c.language << ": " << shown;
    if (std::string(c.language) == "es") {
      EXPECT_EQ(shown.find("Shoot"), std::string::npos) << shown;
    }
  }
}

}  // namespace
}  // namespace wb::test
