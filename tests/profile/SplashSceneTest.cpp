#include <string>

#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

std::string TextOf(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->GetComponent<ui::Text>()->text : "(no " + std::string(name) + ")";
}

// The first launch takes the system's language; later ones the one the player chose.
TEST_F(ProfileTest, TheSplashSpeaksTheProfilesLanguage) {
  struct Case {
    const char* system;
    int stored;  // "LENGUAGE" kept from an earlier run: 1 English, 0 Spanish, -1 none
    const char* subtitle;
  } cases[] = {{"en", -1, "Defend the kingdom"},
               {"es_ES", -1, "Defiende el reino"},
               {"en", 0, "Defiende el reino"},
               {"es", 1, "Defend the kingdom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << ", stored " << c.stored);
    Boot({}, c.system);
    if (c.stored >= 0) store().SetInt("LENGUAGE", c.stored);
    RegisterGameScenes(engine->scenes());
    engine->scenes().LoadSceneImmediately("Splash");
    Step(2);
    EXPECT_EQ(TextOf("Subtitle"), c.subtitle);
    EXPECT_EQ(TextOf("notraducir"), "<b>WALLBOW</b>") << "the name is not translated";
  }
}

}  // namespace
}  // namespace wb::test
