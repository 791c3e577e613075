/*
 * Takes a minigame from instructions to release to time over, writing `canStart`, `win` and `lose`
 * straight into MiniGameManager. Update passes through its stages in order: the pre-game count
 * returns early until it is spent, then the game is released, then the play clock runs and judges
 * the run once. A finished or paused run stops both clocks.
 */
#include "minigames/CountDownBased.h"

#include <algorithm>
#include <string>

#include "minigames/MiniGameManager.h"
#include "minigames/MinigameQueenManager.h"
#include "minigames/MinigameSearchWomllie.h"
#include "platform/Log.h"
#include "profile/Game_Manager.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wb {

void CountDownBased::Start() {
  const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  if (initInstructions) initInstructions->text = en || instrucciones.empty() ? instructions : instrucciones;
  inGameIndex = static_cast<float>(inGame);
  initCountIndex = static_cast<float>(initCount);
  if (inGameCountDown) inGameCountDown->text = std::to_string(inGame);
  if (countDownHolder) countDownHolder->SetActive(false);
}

void CountDownBased::ShowWhole(ui::Text* text, float seconds, int& shown) {
  int whole = static_cast<int>(seconds);  // truncated: 2.98 shows 2
  // The caller's `shown` starts at -1, so even a first value of 0 is written; after that the text
  // changes only with the whole number.
  if (!text || whole == shown) return;
  shown = whole;
  text->text = std::to_string(whole);
}

void CountDownBased::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) {
    Log::Once("CountDownBased.manager", "countdown without a minigame controller; it waits");
    return;
  }
  if (winCoins && shownGold_ != game->gold) {
    shownGold_ = game->gold;
    const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
    winCoins->text = std::to_string(game->gold) + (en ? " coins" : " monedas");
  }
  if (game->win || game->lose || game->pause) return;
  // Fills as time is used up: 10 s of play with 7.5 left gives 0.25.
  if (fillAmount) fillAmount->fillAmount = inGame > 0 ? (static_cast<float>(inGame) - inGameIndex) / static_cast<float>(inGame) : 0;
  if (initCountIndex > 0) {
    initCountIndex -= Time::deltaTime();
    ShowWhole(initCountDown, initCountIndex, shownInit_);
    return;
  }
  auto* search = GetComponent<MinigameSearchWomllie>();
  if (startWallie && search) {
    search->Init();
    startWallie = false;
  }
  game->canStart = true;
  if (initInstructions) initInstructions->gameObject()->SetActive(false);
  if (initCountDown) initCountDown->gameObject()->SetActive(false);
  if (!haveCounter) return;
  if (countDownHolder && !countDownHolder->activeSelf()) countDownHolder->SetActive(true);
  if (inGameIndex > 0) {
    inGameIndex -= Time::deltaTime();
    // A long last frame could leave -1.2, which would show as -1 without the limit.
    ShowWhole(inGameCountDown, std::max(inGameIndex, 0.0f), shownGame_);
  }
  if (inGameIndex > 0) return;
  if (!timeOverOnce_ || game->win || game->lose) return;
  // From here the verdict is given once. With `winOnTimeOver` off and `useStars` on, two stars win
  // and none loses.
  timeOverOnce_ = false;
  // The search and the queen minigames lose on time whatever their stars.
  if (winOnTimeOver || (game->useStars && game->starts != 0 && !search && !GetComponent<MinigameQueenManager>()))
    game->win = true;
  else
    game->lose = true;
}

}  // namespace wb
