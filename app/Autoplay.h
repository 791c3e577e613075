#pragma once
// The demo bot (--autoplay): plays an archery level through the same input a
// player uses. Each frame it picks the most threatening live zombie, turns
// the view toward its head with the "Horizontal"/"Vertical" axes, zooms on
// far targets ("LT"), and draws and releases the shot ("RT") once the
// crosshair sits on the head. While no zombie threatens a house, a villager
// or the princess, it shoots the balloons in range instead. It closes the start shop with Escape. It may
// spare the zombies at the main door, to show it falling. It also records the
// simulation time of every frame step and writes the level's outcome to the report.
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reportable.h"

namespace wb {

class BallonController;
class CameraController;
class InputSystem;
class LevelManager;
class ZombieController;

struct AutoplayConfig {
  float zoomBeyond = 30;        // units: targets farther than this are shot zoomed
  int drawFrames = 6;           // frame steps the shot is held before release
  float headRadius = 0.06f;     // units: the aim must fall this near the head's centre
  float minAimDegrees = 0.02f;  // never demand a finer aim than this
  float maxRange = 100;         // units: farther targets are tracked, not shot
  float gain = 0.9f;            // share of the remaining turn asked for in one frame
  float chase = 0.3f;           // share of the view's own miss added to it
  int settleFrames = 2;         // frame steps on target before the draw starts
  float releaseLagFrames = 1;   // frame steps from the release to the shot
  float blockedFor = 4;         // seconds a target hidden behind something is passed over
  float workingBonus = 20;      // units: a zombie at a barrier is this much more urgent
  float closeRange = 12;        // units: nearer targets are shot in the chest
  float chestDrop = 0.45f;      // units below the head
  bool spareTheDoor = false;    // leave the door-only zombies alone until the main door falls
  bool usePowerUps = false;     // open the power-up window and use each owned power-up once
  float powerUpEvery = 15;      // seconds of play between two uses
  float threatRange = 40;       // units from the princess: a zombie nearer threatens
  float balloonRange = 100;     // units: balloons farther are let go
  float balloonRadius = 0.4f;   // units: the aim must fall this near a balloon's centre
  int balloonScanEvery = 10;    // frame steps between two looks for balloons
};

class Autoplay : public Component, public Reportable {
 public:
  AutoplayConfig config;

  // A bot that lives through every scene change of the run.
  static Autoplay* Install();

  // What the bot is doing, for tests and the log.
  Ref<ZombieController> target;
  int shots = 0;

  void Awake() override;
  void Update() override;
  void FillReport(Json& report) const override;

 private:
  void Release();
  void Axis(const char* name, float effective);
  bool Aim(CameraController& rig, const Vector3& point, float radius);  // true: within radius of it
  ZombieController* ChooseTarget(LevelManager& level) const;
  Vector3 HeadOf(const ZombieController& z) const;
  void TimeFrame();
  bool Blocked(const GameObject* aim) const;
  bool InSight(const ZombieController& z) const;  // the view's ray meets a live zombie first
  bool InSight(const BallonController& b) const;  // the view's ray meets that balloon
  bool Threatens(const ZombieController& z) const;
  BallonController* ChooseBalloon();
  bool Spared(const LevelManager& level, const ZombieController& z) const;
  // The power-up turn: true while it holds the controls this frame.
  bool PowerUpTurn(const LevelManager& level);

  InputSystem* input_ = nullptr;
  Ref<LevelManager> level_;
  Ref<CameraController> rig_;
  Ref<GameObject> princess_;
  int drawn_ = 0;       // frames the shot has been held
  int onTarget_ = 0;    // frames the aim has been good
  bool escapeDown_ = false;
  Vector3 prevHead_{0.0f};
  bool havePrevHead_ = false;
  std::vector<float> frameMs_;
  std::vector<std::pair<Ref<GameObject>, float>> blocked_;  // until (game seconds)
  std::vector<Ref<BallonController>> balloons_;  // seen at the last look
  int balloonScan_ = 0;       // frame steps until the next look
  Ref<GameObject> aimedAt_;   // the zombie or balloon being aimed at
  float playTime_ = 0;  // seconds of this level seen in play
  int endedAtFrame_ = -1;  // first frame the bot saw the level won or lost
  int doorFellAtFrame_ = -1;
  float doorFellAt_ = -1;
  int powerTried_ = 0;      // power-ups tried so far, in table order
  int powerStep_ = 0;       // 0 idle; 1 P down; 2 P up; 3 waiting for the pause; 4 press; 5 release
  float nextPowerAt_ = 20;  // seconds of play
  Vector2 clickAt_{0, 0};
};

}  // namespace wb
