#pragma once
// The controller of one archery level: builds the zombie pool when the level
// first runs, releases zombies from the spawn points on a frame-counted
// schedule that speeds up, watches for the end (every zombie dead: win; the
// princess dead: loss), keeps the counters, moves earned gold into the
// profile while it is earned, drives the music, and owns the level's window
// stack with pause. Everything else in the level reaches it via `instance`.
#include <string>
#include <vector>

#include "common/LevelLink.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class Obstacle;
class PeasantController;
class ShootArrow;
class ZombieController;
class ZombieObjective;
namespace ui {
class Text;
}

struct SpawnPoint {
  Vector3 position{0.0f};
  Quaternion rotation{1, 0, 0, 0};
};

class LevelManager : public Component, public LevelLink {
 public:
  static Ref<LevelManager> instance;

  // --- configuration (set by the level scene) ---
  int zombieToDoor = 20;          // percent of the pool that attacks doors only
  std::vector<SpawnPoint> spawnPoints;
  float zombieSpawnRate = 120;    // frame steps between releases at the start
  float minSpawnRate = 30;        // frame steps between releases at the end of the pool
  Template zombieTemplate;
  Ref<GameObject> winCanvas, loseCanvas;
  AudioClipPtr winMusic, winClapping, loseBoo, crow, openPopUp, closePopUp;
  Template pig;
  float pig_startTimeToInstantiate = 60;
  float pig_timeIfPigDeath = 60;
  Ref<GameObject> backGround;
  Ref<GameObject> pauseGO;
  Template pauseTemplate;         // the pause window's contents
  Ref<GameObject> fadeIn;
  Ref<Animator> hshot, saved, _ballons;  // icons that play "GetCoin"
  Ref<GameObject> secondCam;      // the win camera
  Ref<GameObject> shoop;          // the shop shown when the level starts

  // --- runtime ---
  int levelId = 0;                // the digits of the scene name; 0 when it has none
  float IDtest = 0;
  std::string numbersOnly;
  int zombieIndex = 0;
  float spawnIndex = 0;
  float res = 0;
  int goldInThisPhase = 0;        // the part of it already in the profile
  Ref<GameObject> player;
  std::vector<Ref<AudioSource>> audios;
  Ref<GameObject> crossHair, goldHolder, hsObject, bObject, cvObject;
  float initVolume = 1;
  float pig_index = 0, pig_instantiateIndex = 0;
  bool pig_instantiate = true;
  bool winOnce = true, loseOnce = true;
  bool pauseOnce = true;          // the pause window is not open
  bool muteMusic = false;
  bool canMuteMusic = true, canMuteSound = true;
  bool musicFade = true;
  bool wasSwitching = false;      // the main door has fallen
  bool openShoopInStart = true;
  std::vector<Ref<GameObject>> buttons;  // focus goes back here when a nested window closes


  // --- offered to the rest of the level ---
  void OpenWindow(GameObject* go) override;
  void CloseWindow(GameObject* go = nullptr) override;
  void SaveButton(GameObject* button) override;
  void ClickPause();
  void ZombieDead() override;
  void BallonBroken(int amount) override;
  void SetAmmo(int amount) override;
  void HeadShotAnimation() override;
  void SavedAnimation() override;
  void PrincesDead() override;
  void StreakKill(bool ballon) override;
  void PigKilled() override { pig_instantiate = true; }
  void ResumeMusic() override;
  void _PauseMusic() override;
  void PauseMusic() override;
  void Music() { CheckMusic(); }
  void Sound() { CheckSound(); }
  void SetTimeScale();
  void RestartLevel();
  void NextLevel();
  void MainMenu();
  void PlaySound(const AudioClipPtr& clip);
  void Pause();

  // Every pool zombie has been released.
  bool poolExhausted() const { return zombieIndex >= static_cast<int>(zombiePool.size()); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void Win();
  void Lose();
  void SilenceLevelMusic();
  void ChangeCam();
  void PopUpWinMenu();
  void CheckMusic();
  void CheckSound();
  void ApplySettings();
  void ShowCounters();
  void CancelKey();
  void PigTimer();
  void FinalPhase();
  void ReleaseStep();
  void Shuffle();
  void ParseLevelNumber();
  bool PowerUpWindowShown() const;
  AudioSource* MusicInUse() const;
  AudioSource* OtherMusic() const;
  Routine PauseRoutine();
  void StopPauseRoutine();

  RoutineId pauseRoutine_ = 0;
  ui::Text* bText_ = nullptr;
  ui::Text* hsText_ = nullptr;
  ui::Text* cvText_ = nullptr;
  // Last values written to the counters, so texts are only rebuilt on change.
  int shownBallons_ = -1, shownHeadShot_ = -1, shownCivilians_ = -1;
};

}  // namespace wb
