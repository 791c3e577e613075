#pragma once
// The win window's score: gold + 5 per headshot + 10 per balloon + 20 per
// rescued villager, and the level's best score raised in the profile (it
// reaches the store with the profile's next save). Also writes the level's
// outcome and counters into the run report.
//
// On screen the window reveals itself: after its stars (StarWinCanvas) the
// lines count up from 0 one after another, then the buttons come. Any key,
// click or tap skips to the end (the reward announcement too), so NEXT never
// waits on the show. Unscaled time, from the moment the stars are done.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Reportable.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class LevelManager;
class MinigameReward;
class StarWinCanvas;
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

  // --- the reveal ---
  Ref<StarWinCanvas> starsShown;         // the lines wait for its stars; null: they start at once
  Ref<MinigameReward> reward;            // its announcement ends on a skip; may be null
  std::vector<Ref<GameObject>> buttons;  // hidden until the last line is in
  float lineTime = 0.3f;                 // seconds one line takes to count up
  float lineGap = 0.06f;                 // seconds between two lines
  Ref<AudioSource> source;
  AudioClipPtr lineClip;                 // as each line lands on its number

  bool Revealed() const { return revealed_; }
  void SkipToEnd();

  static int ScoreOf(int gold, int headShots, int balloons, int rescued, const ScoreWeights& w = {});
  // The level's outcome and counters, as the run report carries them.
  static void FillLevelReport(const LevelManager& level, Json& report, const ScoreWeights& w = {});

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void FillReport(Json& report) const override;

 private:
  static constexpr int kLines = 6;  // gold, headshots, balloons, rescued, score, best
  bool StarsDone() const;
  bool SkipAsked() const;
  void CountLines(float dt);
  void ShowLine(int line, int value);
  void ShowButtons();
  void HideButtons();
  std::array<int, kLines> target_{};
  std::array<int, kLines> shown_{-1, -1, -1, -1, -1, -1};
  int best_ = 0;
  float t_ = 0;             // seconds of the count so far
  int landed_ = 0;          // lines on their number
  int openFrame_ = -1;      // a key of the frame that opened the window is not a skip
  bool revealed_ = false;
  bool buttonsShown_ = false;
};

}  // namespace wb
