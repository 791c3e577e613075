// The small scene behaviours of the profile: translated texts and the fade-in.
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "menus/DisclaimerTranslat.h"
#include "profile/FadeIn.h"
#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

TEST_F(ProfileTest, TranslatedTextFollowsALanguageSwitchInTheNextFrameStep) {
  MakeProfile();
  GameObject* go = GameObject::Create("Notice");
  auto* t = go->AddComponent<DisclaimerTranslat>();
  t->text = go->AddComponent<ui::Text>();
  t->english = "Hello";
  t->spanish = "Hola";
  Step();
  EXPECT_EQ(t->text->text, "Hello");
  profile->SPANISH();
  // Nothing here tells the component about the switch, so it must pick up the new language by
  // itself during this step.
  Step();
  EXPECT_EQ(t->text->text, "Hola");
}

TEST_F(ProfileTest, FadeInSwitchesItselfOffOnceNearlyClear) {
  GameObject* go = GameObject::Create("Fade");
  auto* fade = go->AddComponent<FadeIn>();
  fade->image = go->AddComponent<ui::Image>();
  fade->speed = 2;
  // At 60 frames a second this is one second, and the next step brings the total to three. The
  // object must still be active at frame 60 with its alpha already under 0.5, and be off by frame
  // 180.
  Step(60);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_LT(fade->image->color.a, 0.5f);
  Step(120);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_LT(fade->image->color.a, 0.05f);
}

}  // namespace
}  // namespace wb::test
