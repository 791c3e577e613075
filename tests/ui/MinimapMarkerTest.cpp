// The minimap tells zombies, villagers, maids and the princess apart by shape,
// and by colour for every common colour-vision deficiency: the markers of a
// real level, seen through simulated protan, deutan and tritan sight.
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

class MinimapMarkerTest : public EngineTest {
 protected:
  // Level_1 running with its first zombies on the field.
  void PlayLevel() {
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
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

TEST_F(MinimapMarkerTest, EveryKindHasItsOwnShapeAndColoursStayApartInEverySight) {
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
  palette.emplace_back("ground", map->GetComponent<Camera>()->backgroundColor);
  for (colourvision::Sight s : colourvision::kSights)
    for (std::size_t i = 0; i < palette.size(); ++i)
      for (std::size_t j = i + 1; j < palette.size(); ++j) {
        const float d = colourvision::Difference(colourvision::Simulate(palette[i].second, s),
                                                 colourvision::Simulate(palette[j].second, s));
        EXPECT_GE(d, kMinDifference) << palette[i].first << " and " << palette[j].first << " with " << colourvision::NameOf(s);
      }
}

}  // namespace
}  // namespace wb::test
