/*
 * Presses the controls of both settings pages and compares the result in the profile, the store
 * and the labels on screen. The step arithmetic is tested first, without an engine. The other
 * tests start from a freshly opened menu: OpenSettings puts the first page on the window stack and
 * OpenMore puts the second above it, so a page is reached only through the one below. Store values
 * are read through Prefs directly, with no save call in between.
 */
#include "menus/SensibilitySetUp.h"
#include "platform/SettingsStore.h"
#include "platform/services/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// Steps lie 0.25 apart, from 0.25 at step 0 to 2.0 at step 7. A value halfway between two goes to
// the even one: 0.625 is 1.5 steps above the lowest and gives 2, and 0.875 is 2.5 steps above and
// gives 2 as well.
TEST(SensitivityStep, StoredValuesPickTheNearestStepHalvesToEven) {
  struct Case {
    float stored;
    int step;
  } cases[] = {{1.0f, 3}, {0.25f, 0}, {0.625f, 2}, {0.375f, 0}, {0.875f, 2}, {2.0f, 7}};
  for (const Case& c : cases) EXPECT_EQ(SensibilitySetUp::StepOf(c.stored), c.step) << c.stored;
  // Every step must survive the way to a sensitivity and back, or a stored choice would show as
  // another one.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(SensibilitySetUp::StepOf(SensibilitySetUp::SensitivityOf(k)), k);
}

class SettingsTest : public MenuTest {
 protected:
  void OpenSettings() {
    OpenMenu();
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_EQ(Top(), "Settings");
  }
  // Steps whose bar piece shows.
  std::string FilledSteps() {
    // Joins the names of the filled steps in child order, so step 3 reads "0123" and a gap in the
    // bar would show as a missing digit. Each child must have a first child with an Image, as
    // neither is checked for null.
    std::string out;
    for (Transform* t : GameObject::Find("Sensitivity")->transform()->children())
      if (t->GetChild(0)->gameObject()->GetComponent<ui::Image>()->enabled()) out += t->gameObject()->name();
    return out;
  }
};

TEST_F(SettingsTest, SensitivityStepsAreStoredAtOnce) {
  OpenSettings();
  EXPECT_EQ(FilledSteps(), "0123") << "a new profile aims at 1.0, step 3";
  struct Case {
    const char* step;
    float sensitivity;
    const char* filled;
  } cases[] = {{"0", 0.25f, "0"}, {"5", 1.5f, "012345"}, {"7", 2.0f, "01234567"}, {"2", 0.75f, "012"}};
  // The order goes up and down on purpose: "2" after "7" passes only if the pieces above the
  // chosen step are emptied again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ASSERT_TRUE(Press(c.step, /*finger=*/true));
    EXPECT_FLOAT_EQ(profile()->sensibility, c.sensitivity);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sensibility"), c.sensitivity) << "in the store without waiting for a save";
    EXPECT_EQ(FilledSteps(), c.filled);
  }
}

TEST_F(SettingsTest, TogglesFlipSoundAndMusicAndMusicPlayersFollow) {
  OpenSettings();
  AudioSource* music = GameObject::Find("MusicSource")->GetComponent<AudioSource>();
  ASSERT_FALSE(music->mute);
  ASSERT_TRUE(Press("MusicToggle"));
  // Gives the music source a frame to take over the profile's new value.
  Step();
  EXPECT_FALSE(profile()->music);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(profile()->sound) << "music off leaves the effects alone";
  EXPECT_EQ(driver.TextOf("MusicToggle"), "OFF");
  ASSERT_TRUE(Press("SoundToggle"));
  Step();
  EXPECT_FALSE(profile()->sound);
  // Music comes back while sound is still off, which shows the two switches independent in the
  // other direction too.
  ASSERT_TRUE(Press("MusicToggle"));
  Step();
  EXPECT_TRUE(profile()->music);
  EXPECT_FALSE(music->mute);
}

// Once the page is open, focus moves by arrow keys and Return alone, through the same driver as
// the other tests.
TEST_F(SettingsTest, SettingsWorkWithTheControllerAlone) {
  OpenSettings();
  EXPECT_EQ(driver.Focused(), "English");
  // Each pair is a key and the control that must have focus after it. The sensitivity row is
  // entered at "3" because a new profile stands on that step.
  const char* path[][2] = {{"right", "Spanish"}, {"down", "SoundToggle"}, {"down", "MusicToggle"},
                           {"down", "3"},        {"right", "4"},         {"down", "StatisticsToggle"},
                           {"down", "SettingsClose"}};
  for (auto& p : path) {
    std::string d = p[0];
    driver.PressKey(d == "right" ? KeyCode::RightArrow : d == "down" ? KeyCode::DownArrow : KeyCode::UpArrow);
    EXPECT_EQ(driver.Focused(), p[1]);
  }
  driver.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(driver.Focused(), "StatisticsToggle");
  EXPECT_EQ(driver.TextOf("StatisticsToggle"), "ON") << "statistics are sent unless the player says no";
  driver.PressKey(KeyCode::Return);
  Step();
  EXPECT_EQ(driver.TextOf("StatisticsToggle"), "OFF");
  // The fallback of 1 means that a missing entry reads as on and fails the check; only a stored 0
  // passes.
  EXPECT_EQ(Prefs::GetInt(Analytics::kEnabledKey, 1), 0) << "stored";
  driver.PressKey(KeyCode::UpArrow);
  // Focus left this row from "4", so landing on "3" shows that the chosen step decides, not the
  // one last visited.
  EXPECT_EQ(driver.Focused(), "3") << "up from the row below lands on the chosen step";
  driver.PressKey(KeyCode::RightArrow);
  driver.PressKey(KeyCode::Return);
  // One to the right of step 3 is step 4, worth 0.25 + 4 * 0.25 = 1.25.
  EXPECT_FLOAT_EQ(profile()->sensibility, 1.25f);
}


class MoreSettingsTest : public SettingsTest {
 protected:
  void OpenMore() {
    OpenSettings();
    ASSERT_TRUE(Press("MoreSettingsButton"));
    ASSERT_EQ(Top(), "MoreSettings");
  }
};

// Each control changes its field, shows it and writes the store in the same frame.
TEST_F(MoreSettingsTest, EveryControlIsStoredAtOnceAndShown) {
  OpenMore();
  struct Case {
    const char* button;
    const char* key;
    double stored;
    const char* shownOn;  // the object showing the value (the button itself for switches)
    const char* shown;
  } cases[] = {
      {"MusicVolumeDown", "musicVolume", 0.9, nullptr, "90 %"},
      {"EffectsVolumeDown", "sfxVolume", 0.9, nullptr, "90 %"},
      {"EffectsVolumeUp", "sfxVolume", 1.0, nullptr, "100 %"},
      {"FullScreen", "fullScreen", 1, "FullScreen", "ON"},
      {"Vsync", "vsync", 0, "Vsync", "OFF"},
      {"FrameCap", "maxFps", 120, "FrameCap", "120"},
      {"FrameCap", "maxFps", 0, "FrameCap", "NO LIMIT"},
      {"FrameCap", "maxFps", 30, "FrameCap", "30"},
      {"InvertLook", "invertY", 1, "InvertLook", "ON"},
      {"MouseSensitivityUp", "mouseSensitivity", 0.1, nullptr, "0.10°"},
      {"LeftHanded", "leftHanded", 1, "LeftHanded", "ON"},
      {"UiScaleUp", "uiScale", 105, nullptr, "105 %"},
      {"SafeInsetUp", "safeInset", 10, nullptr, "10"},
  };
  // The rows run in order on one open page and build on each other. EffectsVolumeUp returns to 1.0
  // only because the row before went down to 0.9, and the three FrameCap presses walk from 60 to
  // 120, no limit (stored as 0) and round to 30.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Press(c.button, /*finger=*/true));
    // The store is read with the getter of the value's type, and these three keys hold floats; a
    // new float setting has to be added here. They are compared with a tolerance, since tenths are
    // not exact in binary.
    const bool isFloat = std::string(c.key) == "musicVolume" || std::string(c.key) == "sfxVolume" ||
                         std::string(c.key) == "mouseSensitivity";
    if (isFloat)
      EXPECT_NEAR(Prefs::GetFloat(c.key), c.stored, 1e-5);
    else
      EXPECT_EQ(Prefs::GetInt(c.key), static_cast<int>(c.stored));
    if (c.shownOn) {
      EXPECT_EQ(driver.TextOf(c.shownOn), c.shown);
    }
  }
  EXPECT_TRUE(profile()->leftHanded);
  EXPECT_EQ(profile()->uiScale, 105);
}

TEST_F(MoreSettingsTest, SteppersStopAtTheirEnds) {
  OpenMore();
  // More presses than the range has steps, so the last ones push against the limit.
  for (int i = 0; i < 20; ++i) Press("UiScaleDown");
  EXPECT_EQ(profile()->uiScale, Game_Manager::kMinUiScale);
  for (int i = 0; i < 20; ++i) Press("UiScaleUp");
  EXPECT_EQ(profile()->uiScale, Game_Manager::kMaxUiScale);
  // Ten presses of 0.1 bring the volume from 1.0 to 0 and two more try to pass it. EXPECT_FLOAT_EQ
  // against 0 leaves almost no tolerance, so even a small remainder from repeated subtraction
  // would fail.
  for (int i = 0; i < 12; ++i) Press("MusicVolumeDown");
  EXPECT_FLOAT_EQ(profile()->musicVolume, 0);
  for (int i = 0; i < 20; ++i) Press("MouseSensitivityDown");
  EXPECT_FLOAT_EQ(profile()->mouseSensitivity, Game_Manager::kMinMouseSensitivity);
}

TEST_F(MoreSettingsTest, ThePageWorksWithTheControllerAloneAndInSpanish) {
  OpenSettings();
  ASSERT_TRUE(Press("Spanish"));
  // From Spanish the five downs pass sound, music, the sensitivity row and statistics to reach the
  // close button; right of it is the button for the second page.
  for (KeyCode k : {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow,
                    KeyCode::RightArrow})
    driver.PressKey(k);
  ASSERT_EQ(driver.Focused(), "MoreSettingsButton");
  driver.PressKey(KeyCode::Return);
  // The driver's PressKey does not wait for the window's pop-up as Press does, so the frames are
  // stepped here.
  Step(24);
  ASSERT_EQ(Top(), "MoreSettings");
  EXPECT_EQ(driver.Focused(), "MusicVolumeDown");
  EXPECT_EQ(driver.TextOf("FrameCap"), "60");
  const char* path[][2] = {{"right", "MusicVolumeUp"}, {"right", "InvertLook"},  {"down", "MouseSensitivityDown"},
                           {"down", "LeftHanded"},     {"down", "UiScaleDown"},  {"down", "SafeInsetDown"},
                           {"down", "MoreSettingsClose"}, {"left", "ControlsButton"}, {"up", "FrameCap"}};
  for (auto& p : path) {
    std::string d = p[0];
    driver.PressKey(d == "right" ? KeyCode::RightArrow : d == "left" ? KeyCode::LeftArrow
                    : d == "down" ? KeyCode::DownArrow : KeyCode::UpArrow);
    EXPECT_EQ(driver.Focused(), p[1]) << d;
  }
  // The path ended on FrameCap, so Return moves it one choice on, from 60 to 120.
  driver.PressKey(KeyCode::Return);
  Step();
  EXPECT_EQ(profile()->maxFps, 120);
  EXPECT_EQ(driver.TextOf("FullScreen"), "NO") << "the switches read in the player's language";
  PressEscape();
  Step(24);
  EXPECT_EQ(Top(), "Settings") << "back closes only the second page";
}

}  // namespace
}  // namespace wb::test
