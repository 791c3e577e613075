/*
 * Update idles until the level is won, then copies the level's counters, scores them through
 * ScoreOf, raises the profile's best score and refreshes the texts. The report path is separate:
 * FillReport passes the current level to the static FillLevelReport, which computes the score
 * again from the level's own counters and so does not depend on Update having run.
 */
#include "level/WinManager.h"

#include <algorithm>
#include <string>

#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "player/ShootArrow.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<WinManager> WinManager::instance;

void WinManager::Awake() { instance = this; }

void WinManager::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a newer manager that has taken
  // over stays registered.
  if (instance.get() == this) instance = nullptr;
}

int WinManager::ScoreOf(int gold, int headShots, int balloons, int rescued, const ScoreWeights& w) {
  // With the default weights, 100 gold, 3 headshots, 2 balloons and 1 rescued villager give 100 +
  // 15 + 20 + 20 = 155.
  return gold + w.headShot * headShots + w.ballon * balloons + w.civilian * rescued;
}

void WinManager::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !level->win) return;
  coins = level->goldAmount;
  ballons = level->ballons;
  civilians = level->civilians;
  Headshot = level->headShot;
  Score = ScoreOf(coins, Headshot, ballons, civilians, weights);
  int best = Score;
  Game_Manager* profile = Game_Manager::instance;
  // Level ids count from 1 while the vector counts from 0, so level 1 uses entry 0. For an id
  // outside the list, or without a profile, the current score is shown as the best.
  if (profile && level->levelId >= 1 && level->levelId <= static_cast<int>(profile->levels.size())) {
    Levelclass& entry = profile->levels[level->levelId - 1];
    entry.MaxScore = std::max(entry.MaxScore, Score);
    best = entry.MaxScore;
  }
  // The counters stop moving soon after the win: rebuild the texts on change only.
  if (shownScore_ == Score && shownMax_ == best) return;
  // Both shown values start at -1, so even a first score of 0 fills the texts.
  shownScore_ = Score;
  shownMax_ = best;
  if (maxScore) maxScore->text = std::to_string(best);
  if (textCoin) textCoin->text = std::to_string(coins);
  if (HeadShotText) HeadShotText->text = std::to_string(Headshot);
  if (civiliansText) civiliansText->text = std::to_string(civilians);
  if (ballonsText) ballonsText->text = std::to_string(ballons);
  if (scoreText) scoreText->text = std::to_string(Score);
}

void WinManager::FillReport(Json& report) const {
  if (const LevelManager* level = LevelManager::instance) FillLevelReport(*level, report, weights);
}

void WinManager::FillLevelReport(const LevelManager& level, Json& report, const ScoreWeights& w) {
  report["win"] = level.win;
  report["lose"] = level.lose;
  report["zombieDead"] = level.zombieDead;
  report["totalZombies"] = static_cast<int>(level.totalZombies.size());
  report["goldAmount"] = level.goldAmount;
  report["headShot"] = level.headShot;
  report["ballons"] = level.ballons;
  report["civilians"] = level.civilians;
  report["Stars"] = level.Stars;
  report["Score"] = ScoreOf(level.goldAmount, level.headShot, level.ballons, level.civilians, w);
  report["arrowsLeft"] = level.bow ? level.bow->arrows : 0;
  // A maid is freed when her house falls; rescued at a door, or dead, after that (or dead inside).
  int freed = 0, rescued = 0, dead = 0;
  for (const Ref<PeasantController>& p : level.peasants) {
    // The three counts below are independent: a maid who was freed and then reached the door adds
    // to both freed and rescued.
    if (!p || !p->isMaid) continue;
    freed += p->isFree ? 1 : 0;
    rescued += p->haveReachDoor ? 1 : 0;
    dead += p->dead ? 1 : 0;
  }
  report["maidsFreed"] = freed;
  report["maidsRescued"] = rescued;
  report["maidsDead"] = dead;
}

}  // namespace wb
