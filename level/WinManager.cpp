/*
 * Counts up the win window's numbers once the stars have landed, then brings in its buttons. After
 * the win, Update copies the level's counters into `target_` each frame, and either CountLines or
 * SkipToEnd carries the display there and sets `revealed_`. While that flag is false LateUpdate
 * keeps the buttons off; once it is true they are turned on a single time. The window and the
 * level report share one score formula.
 */
#include "level/WinManager.h"

#include <algorithm>
#include <string>

#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "level/StarWinCanvas.h"
#include "minigames/MinigameReward.h"
#include "player/ShootArrow.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<WinManager> WinManager::instance;

void WinManager::Awake() { instance = this; }

void WinManager::OnDestroy() {
  // Another window may already have taken `instance` in its Awake; the test keeps this one from
  // clearing it.
  if (instance.get() == this) instance = nullptr;
}

// With weights of 10, 5 and 20, 50 gold, 2 head shots, 3 balloons and 1 rescue give 50 + 20 + 15 +
// 20 = 105.
int WinManager::ScoreOf(int gold, int headShots, int balloons, int rescued, const ScoreWeights& w) {
  return gold + w.headShot * headShots + w.ballon * balloons + w.civilian * rescued;
}

void WinManager::OnEnable() {
  openFrame_ = Time::frameCount();
  HideButtons();  // from the first frame the window shows
}

void WinManager::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !level->win) return;
  coins = level->goldAmount;
  ballons = level->ballons;
  civilians = level->civilians;
  Headshot = level->headShot;
  Score = ScoreOf(coins, Headshot, ballons, civilians, weights);
  best_ = Score;
  Game_Manager* profile = Game_Manager::instance;
  // Level numbers start at 1, the vector at 0. A level numbered 0 or past the end has no entry, so
  // its best is just the current score.
  if (profile && level->levelId >= 1 && level->levelId <= static_cast<int>(profile->levels.size())) {
    Levelclass& entry = profile->levels[level->levelId - 1];
    entry.MaxScore = std::max(entry.MaxScore, Score);
    best_ = entry.MaxScore;
  }
  target_ = {coins, Headshot, ballons, civilians, Score, best_};
  if (!revealed_ && SkipAsked()) SkipToEnd();
  if (revealed_) {
    // A streak bonus paid after the show still moves the numbers, at once.
    for (int k = 0; k < kLines; ++k) ShowLine(k, target_[k]);
    return;
  }
  if (!StarsDone()) {
    for (int k = 0; k < kLines; ++k) ShowLine(k, 0);
    return;
  }
  CountLines(Time::unscaledDeltaTime());
}

bool WinManager::StarsDone() const {
  return !starsShown || (starsShown->isActiveAndEnabled() && starsShown->Finished());
}

bool WinManager::SkipAsked() const {
  // A press in the same frame the window opened must not skip the show.
  if (Time::frameCount() <= openFrame_) return false;
  if (Input::anyKeyDown()) return true;  // keys, mouse and controller buttons
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void WinManager::SkipToEnd() {
  if (starsShown) starsShown->SkipToEnd();
  if (reward) reward->canContinue = true;
  for (int k = 0; k < kLines; ++k) ShowLine(k, target_[k]);
  landed_ = kLines;
  revealed_ = true;
}

void WinManager::CountLines(float dt) {
  t_ += dt;
  const float slot = lineTime + lineGap;
  for (int k = 0; k < kLines; ++k) {
    const float s = lineTime > 0 ? Mathf::Clamp01((t_ - slot * static_cast<float>(k)) / lineTime) : 1.0f;
    const float eased = 1 - (1 - s) * (1 - s);  // quick at first, slowing onto the number
    // Halfway, `eased` is 0.75 and a target of 100 shows 75. A landed line takes the target
    // itself, so rounding down cannot leave it short.
    ShowLine(k, s >= 1 ? target_[k] : static_cast<int>(static_cast<float>(target_[k]) * eased));
    // This loop passes landed lines again on every call; `landed_` lets each chime just once.
    if (s < 1 || k < landed_) continue;
    landed_ = k + 1;
    const Game_Manager* profile = Game_Manager::instance;
    const LevelManager* level = LevelManager::instance;
    if (source && lineClip && profile && profile->sound && !(level && level->muteSound)) source->PlayOneShot(lineClip);
  }
  revealed_ = landed_ == kLines;
}

void WinManager::ShowLine(int line, int value) {
  if (shown_[line] == value) return;
  shown_[line] = value;
  // The order must match `target_`, as both are indexed by the same line number.
  const Ref<ui::Text>* texts[kLines] = {&textCoin, &HeadShotText, &ballonsText, &civiliansText, &scoreText, &maxScore};
  if (ui::Text* t = texts[line]->get()) t->text = std::to_string(value);
}

void WinManager::LateUpdate() {
  // After every frame step, so the reward panel showing them cannot flash them early.
  if (!revealed_) {
    HideButtons();
    return;
  }
  if (!buttonsShown_) ShowButtons();
}

void WinManager::HideButtons() {
  // OnEnable also calls this. A window shown again after the reveal must keep its buttons, because
  // LateUpdate would not turn them on a second time.
  if (revealed_) return;
  for (const Ref<GameObject>& b : buttons)
    if (b && b->activeSelf()) b->SetActive(false);
}

void WinManager::ShowButtons() {
  buttonsShown_ = true;
  ui::EventSystem& events = ui::EventSystem::current();
  GameObject* focused = events.currentSelectedGameObject();
  bool keep = false;
  for (const Ref<GameObject>& b : buttons) {
    if (!b) continue;
    b->SetActive(true);
    keep = keep || b.get() == focused;
  }
  // The controller lands where the window (or the reward panel) put it, else on the first.
  if (!keep && !buttons.empty() && buttons.front()) events.SetSelectedGameObject(buttons.front().get());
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
  // The three counts are independent: a maid who was freed and then died adds to both `freed` and
  // `dead`.
  for (const Ref<PeasantController>& p : level.peasants) {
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
