/*
 * Waits, frame by frame, until a profile with entries and a network are both there, then builds
 * the whole column in one go and clears `start`, which ends the waiting. The panel's opening calls
 * scrollvalue to return the list to its top.
 */
#include "services/MoreGamesBuilder.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "profile/Game_Manager.h"
#include "services/CheckInternet.h"
#include "services/MoreGames.h"

namespace wb {

Ref<MoreGamesBuilder> MoreGamesBuilder::instance;

namespace {
// The connectivity object's flag wins; the services are asked only while that object does not
// exist.
bool Connected() {
  return CheckInternet::instance ? CheckInternet::instance->conectadoAInternet : Services::Get().HasNetwork();
}
}  // namespace

void MoreGamesBuilder::Awake() { instance = this; }

void MoreGamesBuilder::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MoreGamesBuilder::Update() {
  Game_Manager* profile = Game_Manager::instance.get();
  if (!start || !profile || profile->item.crossItems.empty() || !Connected()) return;
  if (!cell) {
    Log::Once("MoreGamesBuilder.cell", "more games: no cell template; the list stays empty");
    return;
  }
  // With the defaults this is 150 + 20 + 10 + 5 = 185.
  c = cellHeight + spacing + paddingTop + 5;
  const auto& entries = profile->item.crossItems;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    GameObject* made = Instantiate(cell, transform()->position(), transform()->rotation(), transform());
    if (auto* rect = made->GetComponent<ui::RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 1};
      rect->pivot = {0.5f, 1};
      // Offsets run down from the top edge: with the defaults, cells 0, 1 and 2 sit at -10, -180
      // and -350.
      rect->anchoredPosition = {0, -paddingTop - static_cast<float>(k) * (cellHeight + spacing)};
    }
    if (auto* m = made->GetComponent<MoreGames>()) m->Init(entries[k]);
  }
  // Three default cells give 555, while the last one ends at 500, so some room stays below it.
  height = c * static_cast<float>(entries.size());
  if (emptyNote) emptyNote->SetActive(false);
  if (bar) bar->gameObject()->SetActive(true);
  if (auto* rect = GetComponent<ui::RectTransform>()) rect->sizeDelta = {kWidth, height};
  start = false;
}

void MoreGamesBuilder::scrollvalue() {
  if (bar) bar->SetValue(1);
  if (auto* rect = GetComponent<ui::RectTransform>()) {
    rect->sizeDelta = {kWidth, height};
    rect->anchoredPosition = {rect->anchoredPosition.x, 0};
  }
}

}  // namespace wb
