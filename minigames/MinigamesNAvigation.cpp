#include "minigames/MinigamesNAvigation.h"

#include "platform/ui/Button.h"

namespace wb {

namespace {

constexpr float kSetUpFrames = 10;  // the buttons may still be appearing

void Explicit(ui::Button* b) {
  if (b) b->navigation.mode = ui::NavigationMode::Explicit;
}

}  // namespace

void MinigamesNAvigation::Update() {
  if (t >= kSetUpFrames) return;
  t += 1;
  botones.clear();
  for (ui::Button* b : GetComponentsInChildren<ui::Button>()) {
    botones.emplace_back(b);
    const std::string& n = b->gameObject()->name();
    if (n == "BOTON RESTAR")
      reintentar = b;
    else if (n == "BOTON JUGAR")
      ramdom = b;
    else
      minigame = b;
  }
  ui::Button* playOn = ramdom && ramdom->gameObject()->activeInHierarchy() ? ramdom.get() : nullptr;
  if (reintentar) {
    Explicit(reintentar);
    reintentar->navigation.selectOnRight = playOn ? playOn : minigame.get();
  }
  if (playOn) {
    Explicit(playOn);
    playOn->navigation.selectOnLeft = reintentar.get();
    playOn->navigation.selectOnRight = minigame.get();
  }
  if (minigame) {
    Explicit(minigame);
    minigame->navigation.selectOnLeft = playOn ? playOn : reintentar.get();
  }
}

}  // namespace wb
