/*
 * Extends a finished win window with a reward announcement. What the window already shows, apart
 * from title and buttons, is gathered under one panel, and a holder with two pictures, their
 * markers and a place for the shine is added. MinigameReward on the holder gets all these pieces,
 * and a FixImage on the window points to it. It must run after the window is filled, as it sorts
 * the children it finds at that moment.
 */
#include "scenes/MinigameRewardPanel.h"

#include <vector>

#include "fx/MotionLibrary.h"
#include "minigames/FixImage.h"
#include "minigames/MinigameReward.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/HudIcons.h"
#include "scenes/ScreenParts.h"

namespace wb {

namespace {

using namespace screen;

Template Shine() {
  return {"Shine", [] {
            ui::RectTransform* rt = ui::RectTransform::Create("Shine");
            auto* img = rt->gameObject()->AddComponent<ui::Image>();
            img->color = {1, 0.95f, 0.6f, 0.8f};
            img->raycastTarget = false;
            rt->sizeDelta = {520, 520};
            SetHudIcon(img, HudIcon::Star);
            auto c = std::make_shared<AnimatorController>("Idle");
            // Idle has no motion, so the star rests until something plays the looping ShineOther
            // state.
            c->AddState("Idle", {});
            c->AddState("ShineOther", {.loop = true, .motion = MotionLibrary::Make("ShineOther")});
            auto* a = rt->gameObject()->AddComponent<Animator>();
            a->SetController(std::move(c));
            return rt->gameObject();
          }};
}

GameObject* Marker(Transform* parent, const char* name, Vector2 at, Color color, HudIcon icon) {
  ui::Image* m = MakeImage(parent, name, at, {70, 70}, color);
  SetHudIcon(m, icon);
  m->raycastTarget = false;
  return m->gameObject();
}

}  // namespace

void BuildMinigameRewardPanel(GameObject* winWindow) {
  if (!winWindow) return;
  Transform* win = winWindow->transform();
  // The score lines and stars (everything but the title and the buttons) go into the scores panel.
  ui::RectTransform* scores = ui::RectTransform::Create("PANEL TEXT SCORES", win);
  // Stretched over the whole window, so children that keep their local places when they move in
  // also keep their places on screen.
  scores->SetAnchors({0, 0}, {1, 1});
  scores->sizeDelta = {0, 0};
  // Collected first and moved later, because SetParent changes the list of children that the loop
  // is walking.
  std::vector<Transform*> moving;
  for (Transform* c : win->children()) {
    GameObject* go = c->gameObject();
    if (go == scores->gameObject() || go->name() == "Title" || go->GetComponent<ui::Button>()) continue;
    moving.push_back(c);
  }
  for (Transform* c : moving) c->SetParent(scores->transform(), false);

  ui::Image* holder = MakeImage(win, "RewardHolder", {0, -20}, {840, 520}, {0.1f, 0.16f, 0.1f, 0.96f});
  GameObject* shine = GameObject::Create("ShineHolder", holder->transform());
  shine->AddComponent<ui::RectTransform>();
  auto* reward = holder->gameObject()->AddComponent<MinigameReward>();
  reward->rewardHolder = holder->gameObject();
  reward->shine = Shine();
  reward->shineHolder = shine;
  // The buttons are passed by name, not by pointer, so renaming them in the window breaks the
  // link.
  reward->playButton = "WinNext";
  reward->menuButton = "WinMenu";
  reward->rewardText = MakeText(holder->transform(), "RewardText", "", {0, 190}, {800, 120}, 36);
  reward->minigame1 = MakeImage(holder->transform(), "Reward1", {-200, -40}, {320, 200}, reward->locked);
  reward->minigame2 = MakeImage(holder->transform(), "Reward2", {200, -40}, {320, 200}, reward->locked);
  const Color gold{1, 0.85f, 0.2f, 1}, dark{0.15f, 0.12f, 0.1f, 1};
  // The two markers of a picture share one spot, so showing one means hiding the other.
  reward->goreward1Lock = Marker(holder->transform(), "Reward1Lock", {-200, -180}, dark, HudIcon::Ring);
  reward->goreward1Unlock = Marker(holder->transform(), "Reward1Unlock", {-200, -180}, gold, HudIcon::Star);
  reward->goreward2Lock = Marker(holder->transform(), "Reward2Lock", {200, -180}, dark, HudIcon::Ring);
  reward->goreward2Unlock = Marker(holder->transform(), "Reward2Unlock", {200, -180}, gold, HudIcon::Star);
  winWindow->AddComponent<FixImage>()->mini = reward;
}

}  // namespace wb
