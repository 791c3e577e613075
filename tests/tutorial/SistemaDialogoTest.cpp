// The dialogue box on a small canvas of its own: the typing pace, the
// typing sound, complete and pass, the portraits and the two ways an empty
// queue is told (the tutorial's go-on, the level's win window).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/ScreenParts.h"
#include "tests/support/TestWorld.h"
#include "tutorial/SistemaDialogo.h"

namespace wb::test {
namespace {

// Step() lets the box type, while NextText() and NextTextLevel() stand for the player's continue
// between frames. A continue changes actualText and the queue at once; the tests step one more
// frame before they read the text on the canvas.
class SistemaDialogoTest : public EngineTest {
 protected:
  void SetUp() override {
    // The engine is built before SetUp() runs, and HeadlessConfig() may have set the level to
    // "warn" there, so this later call decides.
    Log::Configure({}, "error");
    EnsureProfileObjects();
    canvas = screen::MakeCanvas("Canvas");
    MakeBox();
  }
  // A new box: its typing pace starts from nothing.
  void MakeBox() {
    // Text, sound source and box share one object, so they go together and all three pointers are
    // set again below.
    if (box) Destroy(box->gameObject());
    text = screen::MakeText(canvas->transform(), "Dialogue", "", {0, 0}, {600, 120}, 28);
    GameObject* go = text->gameObject();
    source = go->AddComponent<AudioSource>();
    // The source must stay silent until the box starts it, or isPlaying() would say nothing about
    // typing.
    source->playOnAwake = false;
    box = go->AddComponent<SistemaDialogo>();
    // A long clip, so a playing source means "a typing sound is on".
    box->clips = {AudioClip::FromFloats("type", 22050, std::vector<float>(22050, 0.1f))};
    box->onQueueEmpty = [this] { ++goOns; };
    for (const char* name : {"Bard", "Princess"}) box->bardos.push_back(GameObject::Create(name));
    Step();
  }
  // Portraits are matched to lines by their order. Giving fewer portraits than lines leaves the
  // later lines without one.
  void Queue(std::vector<std::string> lines, std::vector<GameObject*> portraits = {}) {
    for (std::string& l : lines) box->textQueue.push_back(std::move(l));
    for (GameObject* p : portraits) box->sprites.push_back(Ref<GameObject>(p));
  }
  // Frames until the current line reads whole on the box.
  int FramesToType() {
    // The frame is run before the comparison, so the result is at least 1. The queue must not be
    // empty, since front() is read each time.
    for (int f = 1; f <= 1000; ++f) {
      Step();
      if (box->actualText == box->textQueue.front()) return f;
    }
    return -1;
  }

  ui::RectTransform* canvas = nullptr;
  ui::Text* text = nullptr;
  AudioSource* source = nullptr;
  SistemaDialogo* box = nullptr;
  int goOns = 0;
};

TEST_F(SistemaDialogoTest, TypesOneCharacterEveryTwoFramesAndContinueShowsTheLineWhole) {
  struct Case { std::string line; int chars; };
  // An accented letter is one character: typed whole, counted once.
  for (const Case& c : {Case{"Hello", 5}, Case{"A", 1}, Case{"¡Dispara ya!", 12}}) {
    SCOPED_TRACE(c.line);
    MakeBox();
    // The case before ended with one go-on, which must not count here.
    goOns = 0;
    Queue({c.line, "next"});
    // Characters appear in frames 1, 3, 5 and so on, so n of them take 2n - 1: 9 frames for
    // "Hello", 1 for "A" and 23 for the Spanish line. Counting the two UTF-8 bytes of "¡"
    // separately would give 25.
    EXPECT_EQ(FramesToType(), 2 * c.chars - 1);
    Step();
    EXPECT_TRUE(box->textEnd);
    EXPECT_EQ(text->text, c.line);  // what the player reads
    box->NextText();                // passes it
    box->NextText();                // completes "next" at once, keeps it
    EXPECT_EQ(box->textQueue.size(), 1u);
    EXPECT_EQ(box->actualText, "next");
    Step();
    EXPECT_EQ(text->text, "next");
    EXPECT_EQ(goOns, 0);
    box->NextText();
    EXPECT_EQ(goOns, 1);
    EXPECT_TRUE(box->textQueue.empty());
  }
}

TEST_F(SistemaDialogoTest, AContinueWhileTypingCompletesTheLineAndDoesNotRemoveIt) {
  Queue({"A long line of the bard"});
  // Three frames type two characters, so the continue below surely meets an unfinished line.
  Step(3);
  ASSERT_LT(box->actualText.size(), 5u);
  box->NextText();
  EXPECT_EQ(box->actualText, "A long line of the bard");
  EXPECT_EQ(box->textQueue.size(), 1u);
  Step();
  EXPECT_TRUE(box->textEnd);
  EXPECT_EQ(text->text, "A long line of the bard");
}

TEST_F(SistemaDialogoTest, TypingSoundFollowsTheSoundSettingAndStopsWithTheLine) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    Game_Manager::instance->sound = sound;
    Queue({"Typing"});
    bool heard = false;
    // 11 frames are 2 * 6 - 1, just enough for the six letters of "Typing". The sound counts as
    // heard if it plays after at least one of them.
    for (int f = 0; f < 11; ++f) {
      Step();
      heard = heard || source->isPlaying();
    }
    ASSERT_EQ(box->actualText, "Typing");
    EXPECT_EQ(heard, sound);
    Step();  // the line is whole: the next step stops the sound
    EXPECT_FALSE(source->isPlaying());
    // Passes the finished line, so the second round starts with an empty queue.
    box->NextText();
    Step();
  }
}

TEST_F(SistemaDialogoTest, TheLastPassTellsTheTutorialOnceHoweverOftenItIsPressed) {
  Queue({"One", "Two"});
  // Each line takes two presses, one to complete it and one to pass it. The fourth press empties
  // the queue and the other four find nothing left.
  for (int press = 0; press < 8; ++press) {
    box->NextText();
    Step();
  }
  EXPECT_EQ(goOns, 1);
  EXPECT_TRUE(box->textQueue.empty());
  EXPECT_TRUE(box->textEnd);
  EXPECT_EQ(text->text, "") << "a passed line does not come back";
}

TEST_F(SistemaDialogoTest, AutomaticContinueTellsTheTutorialEveryFrameOfAnEmptyQueue) {
  // With canContinue set no press is needed: three frames on an empty queue give three go-ons.
  box->canContinue = true;
  Step(3);
  EXPECT_EQ(goOns, 3);
}

TEST_F(SistemaDialogoTest, ShowsTheSpeakersPortraitAndKeepsItForLinesWithout) {
  GameObject* bard = box->bardos[0].get();
  GameObject* princess = box->bardos[1].get();
  Queue({"I am the bard", "And I the princess"}, {bard, princess});
  Step();
  EXPECT_TRUE(bard->activeSelf());
  EXPECT_FALSE(princess->activeSelf());
  // After a single frame the line is still being typed, so the first call completes it and the
  // second passes it.
  box->NextText();
  box->NextText();
  Step();
  EXPECT_FALSE(bard->activeSelf());
  EXPECT_TRUE(princess->activeSelf());
  box->NextText();
  box->NextText();
  // Both portraits are used up by now, so this line has none and the princess has to stay.
  Queue({"Nobody speaks this"});
  Step();
  EXPECT_TRUE(princess->activeSelf());
  EXPECT_FALSE(bard->activeSelf());
}

TEST_F(SistemaDialogoTest, TheLastLevelLineOpensTheWinWindowAndHidesTheBox) {
  GameObject* win = GameObject::Create("WinWindow");
  win->SetActive(false);
  GameObject* holder = GameObject::Create("DialogueHolder");
  box->winWindow = win;
  box->parent = holder;
  int opened = 0;
  box->openWinWindow = [&](GameObject* w) {
    ++opened;
    w->SetActive(true);
  };
  Queue({"The village is safe", "Thank you"});
  // Three presses complete the first line, pass it and complete the second. The fourth, in the
  // next loop, passes the last line and opens the window; the three after it must not open it
  // again.
  for (int press = 0; press < 3; ++press) box->NextTextLevel();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(holder->activeSelf());
  for (int press = 0; press < 4; ++press) box->NextTextLevel();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(win->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(goOns, 0) << "a level's dialogue has no tutorial to tell";
}

}  // namespace
}  // namespace wb::test
