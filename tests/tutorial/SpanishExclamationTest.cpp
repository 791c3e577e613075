/*
 * Checks that Spanish texts with a closing exclamation mark also have the opening one. The first
 * test reads each file in the language folder, the second builds reward labels in an engine set to
 * Spanish. Both pass their texts to the same small helper.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/GoldReward.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/TextMesh.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "tests/support/TestWorld.h"
#include "tutorial/LenguageManager.h"

namespace wb::test {
namespace {

// Spanish opens an exclamation with "¡" as well as closing it with "!".
bool Opened(const std::string& text) {
  // A text without "!" passes, and so does an empty one. Only the presence of "¡" is asked for,
  // not its place.
  return text.find('!') == std::string::npos || text.find("¡") != std::string::npos;
}

TEST(SpanishExclamation, EveryTableLineOpensWithItsMark) {
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GameData::AssetsDir() / "lang")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::vector<std::string> lines, english, spanish;
    LenguageManager::ReadTable(s.str(), lines, english, spanish);
    for (const std::string& line : spanish) EXPECT_TRUE(Opened(line)) << entry.path().filename() << ": " << line;
    ++tables;
  }
  // With an empty folder the loop would check nothing and still pass.
  EXPECT_GT(tables, 10);
}

// The floating labels over a broken balloon and a pig, as the game writes them.
TEST(SpanishExclamation, TheRewardLabelsOpenWithTheirMark) {
  EngineConfig config = HeadlessConfig();
  // Set before the engine is built, so that the profile made below starts in Spanish.
  config.systemLanguage = "es";
  Engine engine(config);
  engine.BeginBuild();
  EnsureProfileObjects();
  engine.EndBuild();
  ASSERT_TRUE(Game_Manager::instance);
  ASSERT_FALSE(Game_Manager::instance->EN);
  for (float arrows : {2.0f, 4.0f, 6.0f, 10.0f}) {
    GameObject* go = GameObject::Create("Reward");
    auto* reward = go->AddComponent<GoldReward>();
    reward->text = GameObject::Create("Number", go->transform())->AddComponent<TextMesh>();
    reward->hshot = GameObject::Create("Label", go->transform())->AddComponent<TextMesh>();
    reward->Init(arrows, false, true);
    engine.StepFrames(1);
    const std::string label = reward->hshot->text();
    // An empty label would pass Opened(), so it is ruled out first.
    EXPECT_FALSE(label.empty()) << arrows;
    EXPECT_TRUE(Opened(label)) << arrows << " arrows: " << label;
  }
}

}  // namespace
}  // namespace wb::test
