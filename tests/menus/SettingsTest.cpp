/*
 * Covers the settings window and the conversion between a stored sensitivity and its step on the
 * bar. The window tests press controls in the real menu scene, then compare the profile, the
 * stored preferences and what the window displays. A separate test checks the conversion alone,
 * without an engine.
 */
#include "menus/SensibilitySetUp.h"
#include "platform/SettingsStore.h"
#include "platform/services/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// Step k stands for 0.25 * (k + 1). A stored 0.625 lies at 1.5 and goes to step 2, 0.875 lies at
// 2.5 and also goes to 2, and 0.375 lies at 0.5 and goes to 0.
TEST(SensitivityStep, StoredValuesPickTheNearestStepHalvesToEven) {
  struct Case {
    float stored;
    int step;
  } cases[] = {{1.0f, 3}, {0.25f, 0}, {0.625f, 2}, {0.375f, 0}, {0.875f, 2}, {2.0f, 7}};
  for (const Case& c : cases) EXPECT_EQ(SensibilitySetUp::StepOf(c.stored), c.step) << c.stored;
  // Each step must survive the trip to a stored value and back, or the bar would show another step
  // after a reload.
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
    // Names are joined in child order, so "012" means the pieces of steps 0, 1 and 2 are filled.
    std::string out;
    for (Transform* t : GameObject::Find("Sensitivity")->transform()->children())
      if (t->GetChild(0)->gameObject()->GetComponent<ui::Image>()->enabled()) out += t->gameObject()->name();
    return out;
  }
};

TEST_F(SettingsTest, SensitivityStepsAreStoredAtOnce) {
  OpenSettings();
  EXPECT_EQ(FilledSteps(), "0123") << "a new profile aims at 1.0, step 3";
  // Going from 7 down to 2 checks that pieces are also emptied, not just filled.
  struct Case {
    const char* step;
    float sensitivity;
    const char* filled;
  } cases[] = {{"0", 0.25f, "0"}, {"5", 1.5f, "012345"}, {"7", 2.0f, "01234567"}, {"2", 0.75f, "012"}};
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
  Step();
  EXPECT_FALSE(profile()->music);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(profile()->sound) << "music off leaves the effects alone";
  EXPECT_EQ(driver.TextOf("MusicToggle"), "OFF");
  ASSERT_TRUE(Press("SoundToggle"));
  Step();
  EXPECT_FALSE(profile()->sound);
  // Music comes back while sound is still off, which shows that the two flags are independent.
  ASSERT_TRUE(Press("MusicToggle"));
  Step();
  EXPECT_TRUE(profile()->music);
  EXPECT_FALSE(music->mute);
}

TEST_F(SettingsTest, SettingsWorkWithTheControllerAlone) {
  OpenSettings();
  EXPECT_EQ(driver.Focused(), "English");
  // Moving right to "4" focuses that step without choosing it; the sensitivity stays at step 3.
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
  // The fallback is 1, so a 0 can come only from a stored value.
  EXPECT_EQ(Prefs::GetInt(Analytics::kEnabledKey, 1), 0) << "stored";
  driver.PressKey(KeyCode::UpArrow);
  // The focus was last on "4" in this row, so landing on "3" shows that the link follows the
  // chosen step.
  EXPECT_EQ(driver.Focused(), "3") << "up from the row below lands on the chosen step";
  driver.PressKey(KeyCode::RightArrow);
  driver.PressKey(KeyCode::Return);
  // Step 4 is 0.25 * 5.
  EXPECT_FLOAT_EQ(profile()->sensibility, 1.25f);
}

}  // namespace
}  // namespace wb::test
