// The minimap tells zombies, villagers, maids and the princess apart by shape,
// and by colour for every common colour-vision deficiency: the markers of a
// real level, seen through simulated protan, deutan and tritan sight, over
// the map's ground in each season and light the levels use.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ArrowFollow.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ColourVision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Colour difference (CIE76) below which two marks read as one at a glance.
constexpr float kMinDifference = 25;

// A level and how its map's ground should read.
enum class Family { Green, Brown, Snow };
struct GroundCase {
  const char* scene;
  Family family;
  bool dark;  // dusk or night
};
const GroundCase kGrounds[] = {
    {"Level_1", Family::Green, false},  {"Level_4", Family::Green, false},  {"Level_17", Family::Green, true},
    {"Level_9", Family::Brown, false},  {"Level_16", Family::Brown, true},  {"Level_12", Family::Snow, false},
    {"Level_14", Family::Snow, true},   {"Level_15", Family::Snow, true},
};

float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class MinimapMarkerTest : public EngineTest, public ::testing::WithParamInterface<GroundCase> {
 protected:
  // The level running with its first zombies on the field.
  void PlayLevel() {
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(GetParam().scene));
    Step(30);
    ASSERT_TRUE(driver.Click("ShopClose"));
    for (int i = 0; i < 1200 && Kinds().count("zombie") == 0; ++i) Step(10);
  }
  // Each kind's marker pictures: colour and shape.
  struct Look {
    Color color;
    MeshPtr shape;
  };
  std::map<std::string, std::vector<Look>> Kinds() {
    std::map<std::string, std::vector<Look>> out;
    for (ArrowFollow* f : engine.FindObjectsOfType<ArrowFollow>()) {
      if (!f->target || !f->sprite) continue;
      const std::string& n = f->target->name();
      std::string kind = f->target->CompareTag("Princes") ? "princess"
                         : n.find("Zombie") != std::string::npos ? "zombie"
                         : f->sprite->mesh == f->star         ? "maid"
                                                                : "villager";
      out[kind].push_back({f->sprite->color, f->sprite->mesh});
    }
    return out;
  }
  ui::UiTestDriver driver{engine};
};

TEST_P(MinimapMarkerTest, EveryKindHasItsOwnShapeAndColoursStayApartInEverySight) {
  PlayLevel();
  auto kinds = Kinds();
  for (const char* k : {"zombie", "villager", "maid", "princess"}) ASSERT_FALSE(kinds[k].empty()) << "no " << k << " marker";
  std::set<const Mesh*> shapes;
  std::vector<std::pair<std::string, Color>> palette;
  for (auto& [kind, looks] : kinds) {
    for (const Look& l : looks) {
      EXPECT_EQ(l.shape, looks.front().shape) << kind << " markers share one shape";
      EXPECT_EQ(l.color, looks.front().color) << kind << " markers share one colour";
    }
    shapes.insert(looks.front().shape.get());
    palette.emplace_back(kind, looks.front().color);
  }
  EXPECT_EQ(shapes.size(), kinds.size()) << "a shape per kind";
  GameObject* map = GameObject::FindWithTag("Minimap");
  ASSERT_TRUE(map);
  const Color ground = map->GetComponent<Camera>()->backgroundColor;
  palette.emplace_back("ground", ground);
  for (colourvision::Sight s : colourvision::kSights)
    for (std::size_t i = 0; i < palette.size(); ++i)
      for (std::size_t j = i + 1; j < palette.size(); ++j) {
        const float d = colourvision::Difference(colourvision::Simulate(palette[i].second, s),
                                                 colourvision::Simulate(palette[j].second, s));
        EXPECT_GE(d, kMinDifference) << palette[i].first << " and " << palette[j].first << " with " << colourvision::NameOf(s);
      }

  // The ground reads as the level's season, and as its light.
  switch (GetParam().family) {
    case Family::Green: EXPECT_TRUE(ground.g > ground.r && ground.g > ground.b) << "grass"; break;
    case Family::Brown: EXPECT_TRUE(ground.r > ground.g && ground.g > ground.b) << "fallen leaves"; break;
    case Family::Snow: EXPECT_TRUE(ground.b > ground.g && ground.g > ground.r) << "snow"; break;
  }
  if (GetParam().family == Family::Snow && !GetParam().dark) {
    EXPECT_GT(Luma(ground), 0.4f) << "snow by day is light";
  }
  if (GetParam().dark) {
    EXPECT_LT(Luma(ground), 0.4f) << "darker after the day";
  }
}

INSTANTIATE_TEST_SUITE_P(Seasons, MinimapMarkerTest, ::testing::ValuesIn(kGrounds),
                         [](const ::testing::TestParamInfo<GroundCase>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace wb::test
