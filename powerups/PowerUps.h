#pragma once
// The level's power-up manager: opens the power-up window (which pauses the
// level like its own pause), turns a table index into its effect, takes the
// count from the profile's power-up table, shows a running indicator for
// every use but the ammunition, and plays the gravity music. The bow and the
// level read it through ArcheryLinks' PowerUpsLink (`explote`,
// `windowActive`); the buttons and the indicators through `instance`.
#include <array>
#include <functional>
#include <vector>

#include "common/ArcheryLinks.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class LevelLink;
struct PowerUps_Manager;

class PowerUps : public Component, public PowerUpsLink {
 public:
  static Ref<PowerUps> instance;

  // Table order, fixed everywhere.
  enum Index { kNinja = 0, kExplosiveArrow = 1, kAmmo = 2, kGravity = 3, kTheBeauty = 4, kArchers = 5, kCount = 6 };

  // --- configuration (set by the level scene) ---
  Template indicator;              // the running indicator (PowerUpCanvas)
  Ref<GameObject> ninjaPosition;   // optional: else the manager's own place
  Ref<GameObject> theBeauty;       // the dancer; else the object tagged "TheBeauty"
  std::vector<Ref<GameObject>> archerPos;  // found by the tag "TheArchers"
  Ref<GameObject> windowsHolder;   // the level's window holder
  Template glow;                   // shown after the ammunition
  Ref<GameObject> shop;            // the level's shop window
  bool canBuy = true;              // the window's buttons may act
  Template gravityMusicTemplate;   // an object whose audio source's clip is the gravity music
  Ref<GameObject> gravityMusic;    // its instance
  Ref<GameObject> powerUpsHolder;  // tag "PowerUpsHolder": parent of the indicators
  Ref<GameObject> shineHolder;     // tag "Shine": place of the glow
  Ref<GameObject> powerUpsWindows; // the power-up window
  // Test switches: each runs its use once (counts taken, window skipped).
  bool testFlecha = false, testNinja = false, testAmmo = false, testBeauty = false, testStop = false,
       testArcher = false, openWindow = false;
  bool shine = false;              // the glow is due
  AudioClipPtr savedClip, savedTension;  // the level's music, put back after a replacement
  float closeDelay = 0.5f;         // s of game time between a use and the window's close
  float pauseSettle = 0.5f;        // s the window waits at full size before time stops
  float indicatorStep = 130;       // px between running indicators, left to right
  // What each use brings and sounds like, written into the profile's table
  // at level start (the table outlives the level); empty ones leave it as is.
  std::array<Template, kCount> summons;
  std::array<AudioClipPtr, kCount> sounds;
  // Dresses a new indicator for power-up i (its icon); set by the scene.
  std::function<void(GameObject* indicator, int i)> dressIndicator;

  // --- uses and window ---
  void ActivatePowerup(int i);
  void Ninja();
  void ExplosiveArrow();
  void Ammo();
  void Gravity();
  void TheBeauty();
  void Archers();
  void OpenWindow();
  void CloseWindos();
  void CloseFinally();
  void OpenShop(GameObject* button);
  void PlayMusic(const AudioClipPtr& clip);
  void ReplaceMusic(const AudioClipPtr& clip);
  void ResumeAndReplace();

  // Entry i of the profile's table, or null.
  static PowerUps_Manager* Entry(int i);
  // How many times each power-up was used in this level (table order).
  int used[kCount] = {};

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine StopTime();
  void StopPause();
  void Indicator(int i, float duration, bool dinamite);
  bool Take(int i);  // a count > 0 is taken; false when there is none
  void FollowMusic(LevelLink& level);
  void SyncWindow();

  AudioSource* gravitySource_ = nullptr;
  AudioSource* source_ = nullptr;
  RoutineId pauseRoutine_ = 0;
};

}  // namespace wb
