/*
 * Runs the win screen's reward step in two phases switched by canContinue. Start finds the two
 * table entries, hides the scores and buttons, unlocks what the stars have earned and starts the
 * timer. Update animates the pictures while canContinue is false, then brings the hidden parts
 * back once, guarded by Once. When nothing new is earned, Start sets canContinue itself and the
 * first Update goes straight to the second phase.
 */
#include "minigames/MinigameReward.h"

#include <string>

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

constexpr float kAnnounceFor = 4;       // seconds before the buttons come
constexpr float kSecondDelay = 0.5f;    // the second picture turns this much later

Levelclass* Entry(int index) {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || index < 0 || index >= static_cast<int>(profile->levels.size())) return nullptr;
  return &profile->levels[static_cast<std::size_t>(index)];
}

}  // namespace

std::string MinigameReward::Announcement(bool english, int s, int n) {
  const std::string plural = n >= 2 ? "s" : "";
  if (english)
    return "Congrats! as you earn " + std::to_string(s) + " starts you win " + std::to_string(n) + " new minigame" + plural + "!";
  return "¡Felicidades! ¡Como has conseguido " + std::to_string(s) + " estrellas, ganas " + std::to_string(n) + " minujuego" +
         plural + " nuevos!";
}

void MinigameReward::UnlockMinigame(int name) {
  if (Levelclass* e = Entry(name)) e->isUnlock = true;
}

// Derives the entries from the scene name unless both were set beforehand. It counts only entries
// marked isMinigame, in table order, so reordering them changes which level opens which.
bool MinigameReward::ResolveRewards() {
  Game_Manager* profile = Game_Manager::instance;
  if (reward1ID >= 0 && reward2ID >= 0) return true;
  const std::string& scene = Engine::Current().scenes().activeSceneName();
  const std::string prefix = "Level_";
  if (!profile || scene.rfind(prefix, 0) != 0) return false;
  int n = 0;
  for (char c : scene.substr(prefix.size())) {
    // A suffix with a non-digit means this is no numbered level. The limit on n is tested before
    // multiplying, so a long run of digits cannot overflow the int.
    if (c < '0' || c > '9' || n > 1000) return false;
    n = n * 10 + (c - '0');
  }
  std::vector<int> entries;
  for (int i = 0; i < static_cast<int>(profile->levels.size()); ++i)
    if (profile->levels[static_cast<std::size_t>(i)].isMinigame) entries.push_back(i);
  // Level n needs 2n minigame entries to exist. An empty suffix leaves n at 0 and is turned away
  // here too.
  if (n < 1 || 2 * n > static_cast<int>(entries.size())) return false;
  // For "Level_3" these are entries[4] and entries[5], the fifth and sixth minigames.
  reward1ID = entries[static_cast<std::size_t>(2 * n - 2)];
  reward2ID = entries[static_cast<std::size_t>(2 * n - 1)];
  return true;
}

void MinigameReward::Start() {
  if (LevelLink* level = ArcheryLinks::Level()) stars = level->Stars;
  if (!ResolveRewards()) {
    // This level opens no minigame: the win screen goes on as it is.
    canContinue = true;
    if (rewardHolder) rewardHolder->SetActive(false);
    // With Once spent, Update has nothing to restore; the scores and buttons have not been hidden
    // at this point.
    Once = false;
    return;
  }
  panelTextScores = GameObject::Find("PANEL TEXT SCORES");
  if (panelTextScores) {
    panelTextScores->SetActive(false);
    // The buttons are looked up from the panel's parent, so those beside the panel are found as
    // well as those inside it.
    for (ui::Button* b : panelTextScores->transform()->parent()
                             ? panelTextScores->transform()->parent()->gameObject()->GetComponentsInChildren<ui::Button>(true)
                             : std::vector<ui::Button*>{})
      buttons.emplace_back(b);
  }
  for (auto& b : buttons)
    if (b) b->gameObject()->SetActive(false);
  const Levelclass* e1 = Entry(reward1ID);
  const Levelclass* e2 = Entry(reward2ID);
  reward1Unlock = e1 && e1->isUnlock;
  reward2Unlock = e2 && e2->isUnlock;
  // The tint is taken before anything is unlocked below, so a newly opened picture starts dark and
  // has a colour to fade from.
  if (minigame1) minigame1->color = reward1Unlock ? unlocked : locked;
  if (minigame2) minigame2->color = reward2Unlock ? unlocked : locked;
  // A level holds up to five stars; three or more open both minigames.
  const int s = stars >= 3 ? 3 : stars;
  // Nothing new to announce: too few stars, or what they would open is open already. Two stars
  // concern only the first minigame, three concern both.
  if (s < 2 || (s == 2 && reward1Unlock) || (s == 3 && reward1Unlock && reward2Unlock)) {
    canContinue = true;
    return;
  }
  int n = 0;
  // n counts only what this win opens: with 4 stars and the first minigame already open, s is 3,
  // only the second is unlocked and n is 1. The flags are raised as well, since Update shows the
  // lock icons and fades by them.
  if (!reward1Unlock) UnlockMinigame(reward1ID), reward1Unlock = true, n += 1;
  if (s == 3 && !reward2Unlock) UnlockMinigame(reward2ID), reward2Unlock = true, n += 1;
  const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  // The text gets the uncapped star count, so a five-star win says 5 and not 3.
  if (rewardText) rewardText->text = Announcement(en, stars, n);
  if (shine && shineHolder) {
    GameObject* fx = Instantiate(shine, shineHolder->transform());
    if (auto* a = fx->GetComponent<Animator>()) a->Play("ShineOther", 0);
  }
  StartCoroutine(TimeToContinue());
}

Routine MinigameReward::TimeToContinue() {
  co_await WaitForSeconds(kAnnounceFor);
  canContinue = true;
}

void MinigameReward::Update() {
  if (!canContinue) {
    if (goreward1Lock) goreward1Lock->SetActive(!reward1Unlock);
    if (goreward1Unlock) goreward1Unlock->SetActive(reward1Unlock);
    if (goreward2Lock) goreward2Lock->SetActive(!reward2Unlock);
    if (goreward2Unlock) goreward2Unlock->SetActive(reward2Unlock);
    const float t = 4 * Time::deltaTime();
    if (minigame1 && reward1Unlock) minigame1->color = Color::Lerp(minigame1->color, unlocked, t);
    // x sums the time since the panel began to animate, which holds the second fade back by
    // kSecondDelay.
    x += Time::deltaTime();
    if (minigame2 && reward2Unlock && x >= kSecondDelay) minigame2->color = Color::Lerp(minigame2->color, unlocked, t);
    return;
  }
  // The restore must happen once only; repeated each frame, it would keep pulling the focus back
  // from the player.
  if (!Once) return;
  Once = false;
  // After "Level_6" the focus goes to the menu button instead of the play button.
  const bool lastWorld = Engine::Current().scenes().activeSceneName() == "Level_6";
  for (auto& b : buttons) {
    if (!b) continue;
    b->gameObject()->SetActive(true);
    const std::string& n = b->gameObject()->name();
    if (n == (lastWorld ? menuButton : playButton)) ui::EventSystem::current().SetSelectedGameObject(b->gameObject());
  }
  if (panelTextScores) panelTextScores->SetActive(true);
  if (rewardHolder) rewardHolder->SetActive(false);
}

}  // namespace wb
