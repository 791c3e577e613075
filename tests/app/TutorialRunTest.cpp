// The tutorial as the game builds it, played by the demo bot through the
// player's keys and axes: every lesson in order in either language, the king
// in place of the princess, the quiver held full while the target waits, a
// second hit on the target counting nothing, three balloons, the hearts only
// with sound on, and the end recorded in the store with Level_1 asked for.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/render/ParticleSystem.h"
#include "player/ShootArrow.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/TutorialScene.h"
#include "tests/support/TestWorld.h"
#include "tutorial/PrincessTutorial.h"
#include "tutorial/SistemaDialogo.h"
#include "tutorial/TutorialStates.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/TutorialTexts.h"

namespace wb::test {
namespace {

struct TutorialRun {
  std::vector<tutorialStates> order;
  std::vector<std::string> firstLines;  // the line on the box as each lesson starts
  int arrowsWhileTarget = -1;           // the quiver in the last frame the target waited
  int balloons = 0;
  bool queenShown = false, kingShown = false;
  bool hearts = false;
  bool done = false;
  int frames = 0;
};

struct Case;

class TutorialRunTest : public EngineTest {
 protected:
  void Check(const Case& c);
  TutorialRun Play(bool en, bool princess, bool sound) {
    Log::Configure({}, "error");
    EnsureProfileObjects();
    Game_Manager* profile = Game_Manager::instance;
    profile->EN = en;
    profile->isPrinces = princess;
    profile->sound = sound;
    engine.scenes().Register("Level_Tutorial", BuildTutorialScene);
    engine.scenes().Register("LoadScreen", [] {});
    engine.scenes().Register("Level_1", [] {});
    engine.scenes().LoadSceneImmediately("Level_Tutorial");
    Autoplay::Install();
    TutorialRun run;
    bool secondHitTried = false;
    bool lineRead = false;
    for (; run.frames < 40000; ++run.frames) {
      TutorialStates* t = TutorialStates::instance;
      if (!t) break;  // the scene was left
      if (run.order.empty() || run.order.back() != t->states) {
        run.order.push_back(t->states);
        run.firstLines.emplace_back();
        lineRead = false;
      }
      // A text lesson queues its lines in its first frame step.
      if (SistemaDialogo* box = t->dialogo; box && !lineRead && !box->textQueue.empty()) {
        run.firstLines.back() = box->textQueue.front();
        lineRead = true;
      }
      if (t->states == tutorialStates::INVOCAR) {
        if (auto* bow = FindObjectOfType<ShootArrow>()) run.arrowsWhileTarget = bow->arrows;
        // Another arrow on the target in the frame after the first: it counts nothing.
        auto* target = FindObjectOfType<TutorialTarget>();
        if (target && target->isHit && target->ready && !secondHitTried) {
          secondHitTried = true;
          target->OnHit(target->transform()->position(), {0, 0, 1});
        }
      }
      run.balloons = t->ballonsAmount;
      if (auto* p = FindObjectOfType<PrincessTutorial>(); p && run.frames > 1) {
        run.queenShown = run.queenShown || (p->Queen && p->Queen->activeInHierarchy());
        run.kingShown = run.kingShown || (p->king && p->king->activeInHierarchy());
      }
      for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        run.hearts = run.hearts || ps->gameObject()->name() == "Hearts";
      Step();
    }
    run.done = profile->tutorialDone;
    return run;
  }
};

struct Case {
  bool en, princess, sound;
};

void TutorialRunTest::Check(const Case& c) {
  const TutorialTexts lines = TutorialTexts::Load(TutorialTexts::DefaultFile());
  ASSERT_TRUE(lines.ok);
  const TutorialRun run = Play(c.en, c.princess, c.sound);
  using S = tutorialStates;
  const std::vector<S> order = {S::TEXTOMOVER, S::MOVER,      S::TEXTOZOOM, S::EVENTOZOOM,    S::TEXTODISPARO,
                                S::INVOCAR,    S::TEXTOGLOBO, S::GLOBOS,    S::DONCELLATEXTO, S::PRINCESATEXTO};
  ASSERT_EQ(run.order, order) << "a second hit on the target, or a state skipped";
  EXPECT_TRUE(run.done) << "after " << run.frames << " frames";
  EXPECT_EQ(Prefs::GetInt("TUTORIAL"), 1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadScreen");
  EXPECT_EQ(run.arrowsWhileTarget, 25);
  EXPECT_GE(run.balloons, 3);
  // Each text lesson opens on its first line in the profile's language.
  const auto first = [&](const LessonText& l) { return c.en ? l.en.front() : l.es.front(); };
  EXPECT_EQ(run.firstLines[2], first(lines.zoom));
  EXPECT_EQ(run.firstLines[4], first(lines.disparo));
  EXPECT_EQ(run.firstLines[6], first(lines.globos));
  EXPECT_EQ(run.firstLines[8], first(lines.doncella));
  EXPECT_EQ(run.queenShown, c.princess);
  EXPECT_EQ(run.kingShown, !c.princess);
  EXPECT_EQ(run.hearts, c.sound) << "the kiss sends hearts only with sound on";
}

TEST_F(TutorialRunTest, EnglishWithThePrincessAndSound) { Check({true, true, true}); }

TEST_F(TutorialRunTest, SpanishWithTheKingAndNoSound) { Check({false, false, false}); }

}  // namespace
}  // namespace wb::test
