#pragma once
// Counts kills that come less than `time` seconds apart. A streak of two or
// more shows its counter and, when `time` passes without a kill, pays
// 10 gold per kill into the level. A broken balloon keeps a streak alive
// without lengthening it. Each kill that grows a streak past one chimes a
// little higher, and the pay shows as "+N" under the call-out for a moment.
#include <string>

#include "platform/audio/AudioClip.h"

#include "platform/Component.h"

namespace wb {

class Animator;
class AudioSource;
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
  Ref<AudioSource> source;      // the chime's player
  AudioClipPtr chime;
  float chimeStep = 0.07f;      // pitch added per kill past two...
  float chimeTop = 1.6f;        // ...up to this
  Ref<ui::Text> payout;         // "+N" when a streak pays
  float payoutSeconds = 1.6f;

  int killStreak = 0;
  float t = 0;                  // seconds left
  bool isActivate = false;      // the streak reached two and will pay

  void Killed(bool ballon);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Reward();
  void Chime();
  int shown_ = -1;
  float payoutLeft_ = 0;
};

}  // namespace wb
