#pragma once
// Counts kills that come less than `time` seconds apart. A streak of two or
// more shows its counter and, when `time` passes without a kill, pays
// 10 gold per kill into the level. A broken balloon keeps a streak alive
// without lengthening it.
#include <string>

#include "platform/Component.h"

namespace wb {

class Animator;
class GoldHolder;
namespace ui {
class Text;
}

class KillStreakManager : public Component {
 public:
  static Ref<KillStreakManager> instance;

  Ref<ui::Text> number;         // the streak length
  Ref<GameObject> textHolder;   // shown while a streak of two or more runs
  Ref<GoldHolder> goldHolder;
  Ref<Animator> display;        // plays `a` on each kill
  std::string a = "GetCoin";
  float time = 2;               // seconds a streak waits for the next kill
  int goldPerKill = 10;

  int killStreak = 0;
  float t = 0;                  // seconds left
  bool isActivate = false;      // the streak reached two and will pay

  void Killed(bool ballon);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Reward();
  int shown_ = -1;
};

}  // namespace wb
