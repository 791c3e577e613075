#pragma once
// The profile: the one record that outlasts a scene (level table, power-ups,
// gold, language, sound, music, sensitivity, rescue choice, one-shot flags).
// Read from the settings store when created, written by Save() and on quit,
// unlocks derived every frame. The only road between scenes (LoadScene goes
// through the load screen). Reached through the static `instance`.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reportable.h"
#include "profile/ProfileRecords.h"

namespace wb {

// The remote values the profile reads. Empty / 0 until the remote values arrive.
struct RemoteProfileValues {
  std::vector<int> powerUpCost;  // in power-up table order; empty until read
  int ninjaLifeTime = 0;         // whole seconds
  int archersLifeTime = 0;       // whole seconds
  std::string moreGames;         // the cross-promotion JSON text
  std::string versionCode;       // the newest version in the store; empty until read
};

// Ties into components that come later. An unset hook means that component
// does not exist, and the profile skips the step that needs it.
struct Game_ManagerHooks {
  // The remote configuration's values; null while it does not exist.
  std::function<const RemoteProfileValues*()> remote;
  // Opens a window through the scene's menu window stack; false when the scene has none.
  std::function<bool(GameObject* window)> openWindow;
};

class Game_Manager : public Component, public Reportable {
 public:
  static Ref<Game_Manager> instance;

  // --- Fields (scene configuration, then the stored profile) ---------------
  bool reset = false;  // debug switch: the next frame step resets the profile
  Ref<GameObject> updateWindow;
  bool EN = true;
  bool tutorialDone = false;
  Item item;
  std::vector<Levelclass> levels = std::vector<Levelclass>(30);
  bool isPrinces = true;
  std::vector<PowerUps_Manager> powerUps;
  float sensibility = 1;
  bool music = true;
  bool sound = true;
  int gold = 0;
  bool firstTimeInGame = true;
  Ref<GameObject> rate;
  bool yaValorado = false;
  bool valoradoPreguntado = false;  // postponed in this run; never stored
  int activeLevel = 1;              // derived every frame; never stored
  int leng = 0;
  bool canShowUpdate = true;
  std::string minigameButton;
  bool backingMinigame = false;
  bool configureOnce = true;
  bool showSelector = false;
  // This run began as a first launch (before the disclaimer was ever accepted);
  // never stored. The rating prompt waits for a later launch.
  bool firstLaunchRun = false;

  Game_ManagerHooks hooks;
  // The installed version, compared with the remote one (the build's version).
  std::string appVersion = WALLBOW_VERSION;

  // --- Operations ----------------------------------------------------------
  void Load();
  void Save();  // one store transaction
  void ResetDefaultValues();
  void LoadScene(std::string_view sceneName);
  void TakeRemoteValues();
  void SetUpMoreGames();
  // "A.B" -> A + B / 10^digits(B): 1.9 -> 1.9, 1.10 -> 1.1; pieces after the
  // second are ignored. No "." or a piece that is not all digits: NaN, which
  // compares false with everything, so such a version never asks to update.
  static float ParseDigit(std::string_view number);
  void AceptDisclaimer();
  void CancelDisclaimer();
  void ENGLISH() { EN = true; }
  void SPANISH() { EN = false; }

  // The rule run each frame: a completed normal level opens the next normal one.
  void ApplyUnlockRule();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void FillReport(Json& report) const override;

 private:
  void ReadLanguage();
  void VersionCheck();
  void GrantGift();
  void PromptRating();
  Routine HandToLoadScreen(std::string sceneName);

  bool primary_ = false;  // false on a duplicate that is going away
  RoutineId handOff_ = 0;
};

}  // namespace wb
