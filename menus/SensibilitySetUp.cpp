/*
 * Links a row of numbered buttons to the profile's sensitivity. Start gathers the buttons and
 * finds the stored step; a click stores a new one and saves the profile. Both end in UpdateFills,
 * which redraws the row and points the neighbouring buttons at the chosen step.
 */
#include "menus/SensibilitySetUp.h"

#include <charconv>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"

namespace wb {

// Inverse of SensitivityOf: 1.0 gives (1.0 - 0.25) * 4 = step 3.
int SensibilitySetUp::StepOf(float s) { return Mathf::RoundToInt((s - 0.25f) * 4); }

int SensibilitySetUp::NumberOf(const GameObject& button) {
  int n = -1;
  const std::string& name = button.name();
  // Reads the leading number of the name; if there is none, `n` stays -1.
  std::from_chars(name.data(), name.data() + name.size(), n);
  return n;
}

void SensibilitySetUp::Start() {
  fills.clear();
  for (ui::Button* b : GetComponentsInChildren<ui::Button>(true)) fills.emplace_back(b);
  if (Game_Manager::instance) actualSensibility = Game_Manager::instance->sensibility;
  index = StepOf(actualSensibility);
  for (auto& b : fills)
    if (b && NumberOf(*b->gameObject()) == index) actualButton = b->gameObject();
  UpdateFills();
}

void SensibilitySetUp::ChangeSensibility(ui::Button* button) {
  if (!button) return;
  actualButton = button->gameObject();
  const int k = NumberOf(*button->gameObject());
  actualSensibility = SensitivityOf(k);
  index = k;
  if (Game_Manager* p = Game_Manager::instance.get()) {
    p->sensibility = actualSensibility;
    p->Save();
  }
  UpdateFills();
}

void SensibilitySetUp::UpdateFills() {
  for (auto& b : fills) {
    if (!b) continue;
    // Every step up to the chosen one is filled, so step 3 fills 0 to 3.
    const bool filled = NumberOf(*b->gameObject()) <= index;
    for (ui::Image* img : b->GetComponentsInChildren<ui::Image>(true))
      if (img->gameObject() != b->gameObject() && img->name() == "Image") img->SetEnabled(filled);
  }
  ui::Selectable* chosen = actualButton ? actualButton->GetComponent<ui::Selectable>() : nullptr;
  for (auto& b : onUp)
    if (b) b->navigation.selectOnUp = chosen;
  for (auto& b : onDown)
    if (b) b->navigation.selectOnDown = chosen;
}

}  // namespace wb
