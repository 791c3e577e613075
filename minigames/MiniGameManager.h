#pragma once
// The controller of one minigame scene: its win and loss flags, its stars
// and the gold earned in the run, a window stack of its own (result, pause
// and others), the pause behind the pause window, the settlement into the
// profile, and the exits (again, another unlocked minigame, the menu). The
// targets only set its flags and counters. Reached through `instance`; the
// bow, the view and the arrows read it through the minigame link.
//
// When `win` and `lose` are both set before either is settled (a wrong
// board struck in the frame the clock wins), the run counts as lost: the
// loss is settled and `win` cleared, so a run ends one way only. A flag set
// after the other was settled is cleared.
#include <string>
#include <vector>

#include "common/ArcheryLinks.h"
#include "platform/Component.h"
#include "platform/Reportable.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Game_Manager;
namespace ui { class Text; }

class MiniGameManager : public Component, public Reportable {
 public:
  static Ref<MiniGameManager> instance;

  bool win = false;
  bool lose = false;
  bool pause = false;
  bool pauseOnce = true;  // the pause window is not open
  bool useStars = true;
  int starts = 0;
  bool canStart = false;
  bool canFailOnce = false;
  int failToLose = 3;
  int gold = 0;
  bool globe = true;
  std::string Lname;
  Ref<GameObject> windowHolder;
  Ref<GameObject> pauseGO;
  Ref<GameObject> winWindow, loseWindow;
  Ref<GameObject> crosshair;
  Ref<AudioSource> source;
  Ref<AudioSource> musicSource;
  AudioClipPtr openPopUp, winClip, loseClip, goldSound;
  Ref<ui::Text> money;
  bool canNext = false;
  std::vector<std::string> levelsToPlay;
  int id = -1;  // entry in the profile's level table; -1: none (stars are not stored)
  bool winOnce = true, loseOnce = true;
  std::vector<Ref<GameObject>> windows;
  std::vector<Ref<GameObject>> buttons;

  void OpenWindow(GameObject* go);
  void CloseWindow(GameObject* go = nullptr);
  void SaveButton(GameObject* button);
  void PressPause();
  void ResumeGame();
  void Pause();
  void GetMoney(int amount);
  void PlaySound(const AudioClipPtr& clip);
  void PlayMultiple(const AudioClipPtr& clip);
  void PlayAudioSource(const AudioClipPtr& clip);
  void RestartLevel();
  void NextLevel();
  void MainMenu();
  void PauseMusic();

  // Settled: the result window is up and the profile paid.
  bool settled() const { return !winOnce || !loseOnce; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void LateUpdate() override;
  void OnDestroy() override;
  void FillReport(Json& report) const override;

 private:
  void Win();
  void Lose();
  void Publish();
  void StopPauseRoutine();
  std::string Title(const Game_Manager* profile) const;
  Routine timeScale();
  bool InTutorial() const;

  MiniGameLink link_;
  RoutineId pauseRoutine_ = 0;
  std::string sceneName_;
};

}  // namespace wb
