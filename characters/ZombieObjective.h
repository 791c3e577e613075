#pragma once
// An ordered group of obstacles (a barricade, then a house door): zombies
// always batter the front one, and when it falls the next becomes the front.
// When the last one falls the villagers kept inside are set free.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Obstacle;
class PeasantController;

class ZombieObjective : public Component {
 public:
  std::vector<Ref<Obstacle>> obstacles;  // index 0 is the front
  std::vector<Ref<PeasantController>> peasants;
  Ref<GameObject> openDoor, closeDoor;   // the house door's two looks
  Ref<AudioSource> source;
  AudioClipPtr clip;                     // played when a front obstacle falls
  bool isADoorHolder = false;
  std::string en, sp;                    // the name of the maid held inside

  // The front obstacle fell or was closed: its zombies move on, the next is the front.
  void NextObjective();

  void Start() override;
  void Update() override;

 private:
  void Dissolve();
  bool AllHeldDead() const;
  bool dissolved_ = false;
};

}  // namespace wb
