#pragma once
// On every music player: muted exactly while the profile's music is off.
#include "platform/Component.h"

namespace wb {

class AudioSource;

class MusicSource : public Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace wb
