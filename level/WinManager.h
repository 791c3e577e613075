#pragma once
// The win window's score: gold + 5 per headshot + 10 per balloon + 20 per
// rescued villager, and the level's best score raised in the profile (it
// reaches the store with the profile's next save). Also writes the level's
// outcome and counters into the run report.
#include "platform/Component.h"
#include "platform/Reportable.h"

namespace wb {

class LevelManager;
namespace ui {
class Text;
}

struct ScoreWeights {
  int headShot = 5;
  int ballon = 10;
  int civilian = 20;
};

class WinManager : public Component, public Reportable {
 public:
  static Ref<WinManager> instance;

  ScoreWeights weights;
  Ref<ui::Text> textCoin, HeadShotText, civiliansText, ballonsText, scoreText, maxScore;

  int coins = 0, Headshot = 0, civilians = 0, ballons = 0, Score = 0;

  static int ScoreOf(int gold, int headShots, int balloons, int rescued, const ScoreWeights& w = {});
  // The level's outcome and counters, as the run report carries them.
  static void FillLevelReport(const LevelManager& level, Json& report, const ScoreWeights& w = {});

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FillReport(Json& report) const override;

 private:
  int shownScore_ = -1, shownMax_ = -1;
};

}  // namespace wb
