/*
 * Plays the tutorial by state: each frame Update looks up the tutorial, and its state decides
 * which input is injected. Text states go through Continue, which taps Enter once a typed line has
 * stood long enough, while some lessons drive an axis on their last line instead. For the target
 * and balloon states, Hands enables the MinigameAutoplay on the same object.
 */
#include "app/TutorialAutoplay.h"

#include <cmath>

#include "app/BotInput.h"
#include "app/MinigameAutoplay.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "tutorial/SistemaDialogo.h"
#include "tutorial/TutorialStates.h"

namespace wb {

void TutorialAutoplay::Awake() { input_ = &InputSystem::Get(); }

void TutorialAutoplay::Axis(const char* name, float value) { InjectStickAxis(*input_, name, value); }

void TutorialAutoplay::Press(bool down) {
  if (pressed_ == down) return;
  pressed_ = down;
  input_->InjectKey("return", down);
}

// Reads a typed line for a while, then presses and lets go.
void TutorialAutoplay::Continue() {
  SistemaDialogo* box = SistemaDialogo::instance.get();
  // The release comes before the box is looked at, so Enter goes up on the next call even if the
  // dialogue has vanished meanwhile.
  if (pressed_) {
    Press(false);
    return;
  }
  if (!box || box->textQueue.empty() || !box->textEnd) {
    shown_ = 0;
    return;
  }
  if (++shown_ < readFrames) return;
  shown_ = 0;
  Press(true);
}

void TutorialAutoplay::Hands(bool aiming) {
  // Acts only on a change, so the axes are zeroed once. Callers run it before their own Axis
  // calls, which the zeroing would otherwise undo.
  if (auto* hand = GetComponent<MinigameAutoplay>(); hand && hand->enabled() != aiming) {
    hand->SetEnabled(aiming);
    if (!aiming) {
      Axis("Horizontal", 0);
      Axis("Vertical", 0);
      Axis("RT", 0);
    }
  }
}

void TutorialAutoplay::Update() {
  TutorialStates* tutorial = TutorialStates::instance.get();
  if (!tutorial) {
    // Outside the tutorial the minigame hand plays on its own.
    if (auto* hand = GetComponent<MinigameAutoplay>(); hand && !hand->enabled()) hand->SetEnabled(true);
    return;
  }
  SistemaDialogo* box = SistemaDialogo::instance.get();
  const std::size_t lines = box ? box->textQueue.size() : 0;
  // Also true for no box or an empty queue, hence the extra lines == 1 tests below.
  const bool last = lines <= 1;
  const float sway = std::sin(static_cast<float>(Time::frameCount()) * 0.05f);  // turns back and forth, never far
  switch (tutorial->states) {
    case tutorialStates::TEXTOMOVER:
      Hands(false);
      if (last && lines == 1) {
        Axis("Horizontal", 0.6f * sway);
      } else {
        Continue();
      }
      break;
    case tutorialStates::MOVER:
      Hands(false);
      Axis("Horizontal", 0.6f * (sway >= 0 ? 1.0f : -1.0f));
      break;
    case tutorialStates::TEXTOZOOM:
      Hands(false);
      Axis("Horizontal", 0);
      if (last && lines == 1) {
        Axis("LT", 1);
        zoomed_ = true;
      } else {
        Continue();
      }
      break;
    case tutorialStates::EVENTOZOOM:
      Hands(false);
      if (zoomed_) Axis("LT", 0);
      zoomed_ = false;
      break;
    case tutorialStates::TEXTODISPARO:
      Hands(false);
      // Drawing the bow passes the last line, once the bow answers: a press
      // held from before it did would have to be let go first.
      canShoot_ = tutorial->link.canshoot ? canShoot_ + 1 : 0;
      // Needs a third frame in a row with canshoot set; one frame without it restarts the count.
      if (last && lines == 1 && canShoot_ > 2) {
        Axis("RT", 1);
      } else {
        Axis("RT", 0);
        Continue();
      }
      break;
    case tutorialStates::INVOCAR:
    case tutorialStates::GLOBOS:
      Press(false);
      Hands(true);
      break;
    case tutorialStates::TEXTOGLOBO:
    case tutorialStates::DONCELLATEXTO:
    case tutorialStates::PRINCESATEXTO:
      Hands(false);
      Continue();
      break;
  }
}

}  // namespace wb
