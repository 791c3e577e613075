#pragma once
// A sound player on a scene object. Play() plays `clip` (restarting it);
// PlayOneShot() plays another clip over whatever is playing, as many at once
// as there are free voices. isPlaying() is true while the clip or any one-shot
// is sounding and the source is not paused.
//
// Sound follows real time, not game time: sources keep playing while the game
// is paused (time scale 0) unless code pauses them, so menus and the music of
// a paused level behave as a player expects. Pitch scales speed and length: a
// one-shot ends after clip length / pitch. Mute silences without stopping.
// Switching the object or the source off stops it; switching it on plays
// `clip` when playOnAwake is set.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;        // 0..1
  float pitch = 1;         // > 0; kept at 0.01 or above
  bool mute = false;
  bool loop = false;       // for `clip`; one-shots never loop
  bool playOnAwake = true;
  // 0: heard the same everywhere; 1: fades with distance from the listener
  // (full volume within minDistance, volume minDistance / distance beyond,
  // no further fading past maxDistance) and comes from its direction.
  float spatialBlend = 0;
  float minDistance = 1, maxDistance = 500;

  void Play();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into `clip` (0 when it is not playing); SetTime seeks while playing.
  float time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool Ready(const char* what, const AudioClip* c);
  void ForgetVoice(int voice);  // the mixer gave it to a newer sound

  AudioSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  bool registered_ = false;
  bool paused_ = false;
  int mainVoice_ = -1;
  std::vector<int> oneShots_;  // voices of running one-shots
};

}  // namespace wb
