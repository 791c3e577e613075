#pragma once
// Fireworks over the village after the win: every `time` seconds a burst at
// a random offset, and a second one up to 0.2 s later.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;

class FireworkSystem : public Component {
 public:
  std::vector<Template> fireworks;
  std::vector<AudioClipPtr> clips;
  Ref<AudioSource> source;
  float xOffset = 6, yOffset = 3;
  float time = 2;            // seconds between bursts
  float secondDelayMax = 0.2f;
  float t = 0;

  void Start() override;
  void Update() override;
  void Summon();
  void SecondSummon();
};

}  // namespace wb
