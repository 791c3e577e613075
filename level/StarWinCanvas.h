#pragma once
// The win window's stars: the earned ones land one after another, each with
// a chime a little higher than the last, over the dim places of all of them.
// The count is the level's stars (in a minigame, the run's). The timing runs
// on unscaled time from the moment the window shows, so a pause under it or a
// fixed step changes nothing; `SkipToEnd` lands every earned star at once.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;

class StarWinCanvas : public Component {
 public:
  std::vector<Ref<GameObject>> stars;  // the lit pictures, index 0 first; off until earned
  int i = 0;                           // stars lit so far
  float firstDelay = 0.25f;            // seconds from the window showing to the first star
  float interval = 0.35f;              // seconds between two stars
  float landTime = 0.25f;              // seconds a star takes to shrink from `startScale` to its size
  float startScale = 2.4f;
  float pitchStep = 0.12f;             // each star's chime this much higher than the one before
  Ref<AudioSource> source;
  AudioClipPtr clip;

  // Every earned star lit and landed.
  bool Finished() const;
  void SkipToEnd();

  void OnEnable() override;
  void Update() override;

 private:
  int Count() const;
  void Light();
  void Land(float elapsed);
  float t_ = 0;          // seconds since the window showed
  bool skipped_ = false;
};

}  // namespace wb
