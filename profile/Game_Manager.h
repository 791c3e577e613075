#pragma once
// The profile: the one record that outlasts a scene (level table, power-ups,
// gold, language, sound, music, sensitivity, rescue choice, one-shot flags).
// Read from the settings store when created, every stored value bounded to
// its range. Written by Save(), and at the end of every frame in which a
// stored field changed (a win, its best score, streak gold, a purchase, a
// setting, the gift), so a killed run loses at most its last frame; and on
// quit. Unlocks derived every frame. The only road between scenes (LoadScene
// goes through the load screen). Reached through the static `instance`.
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
  // The language the profile takes when it wakes: the stored choice, else the
  // system's. Texts built before it wakes (a scene started directly) use it.
  static bool StartsInEnglish();

  // Ranges of the stored numbers; a stored value outside reads as the nearest end.
  static constexpr int kMaxGold = 999'999'999;      // also the best score's top
  static constexpr int kMaxPowerUps = 9'999;        // of one kind
  static constexpr int kMaxStars = 5;
  static constexpr float kMinSensibility = 0.25f;   // the settings' steps
  static constexpr float kMaxSensibility = 2.0f;
  // The mouse's own aiming scale, degrees a pixel: small enough for a head at 30 m.
  static constexpr float kDefaultMouseSensitivity = 0.08f;
  static constexpr float kMinMouseSensitivity = 0.01f;
  static constexpr float kMaxMouseSensitivity = 0.5f;
  static constexpr int kDefaultMaxFps = 60;  // 30, 60, 120 or 0 (no cap)
  static constexpr int kMinUiScale = 75, kMaxUiScale = 150;  // per cent of the fitted HUD
  static constexpr int kMaxSafeInset = 120;                  // reference pixels (1080 high)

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
  float mouseSensitivity = kDefaultMouseSensitivity;
  float musicVolume = 1;  // 0..1, under the music switch
  float sfxVolume = 1;    // 0..1, under the sound switch
  bool invertY = false;   // invert vertical look
  int maxFps = kDefaultMaxFps;
  bool fullScreen = false;
  bool vsync = true;
  bool leftHanded = false;  // the touch controls and the quiver on the left
  int uiScale = 100;        // per cent, kMinUiScale..kMaxUiScale
  int safeInset = 0;        // reference pixels kept clear at every screen edge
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

  // Shown by the menus while progress does not reach the disk (a full disk,
  // a lock held elsewhere, a read-only folder); empty while saving works.
  std::string saveNotice;

  // --- Operations ----------------------------------------------------------
  void Load();
  void Save();  // one store transaction, written off the frame loop
  // Gold and power-ups change through these: they stop at 0 and at the top.
  void AddGold(int delta);
  void AddPowerUps(std::size_t index, int delta);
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
  void LateUpdate() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool hasFocus) override;
  void FillReport(Json& report) const override;

 private:
  void ReadLanguage();
  void LoadComfort();
  void SaveComfort() const;
  // True once the check has been made (or cannot be made in this run at all).
  bool VersionCheck();
  // The remote values arrive some frames after the first run, and the update
  // window needs the menu's window stack: both wait for their moment, once a run.
  void TakeRemoteWhenReady();
  void GrantGift();
  void PromptRating();
  Routine HandToLoadScreen(std::string sceneName);
  // The stored fields as numbers, to see a change without building keys.
  void CollectStored(std::vector<int>& out) const;
  void BuildKeys();
  void WatchSaving();

  bool primary_ = false;  // false on a duplicate that is going away
  bool remoteTaken_ = false;
  bool versionChecked_ = false;
  RoutineId handOff_ = 0;
  std::vector<int> saved_;    // the stored fields at the last Save
  std::vector<int> current_;  // this frame's, compared with saved_
  std::vector<std::string> levelKeys_;  // four per level: maxscore, stars, isunlock, isComplete
  std::vector<std::string> powerKeys_;
  int shownHealth_ = -1;  // the store health and language the notice was made for
};

}  // namespace wb
