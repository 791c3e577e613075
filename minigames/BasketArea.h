#pragma once
// The basket's trigger volume: a zombie dropping in scores once (a star and
// 5 gold) and is gone 2 s later; nothing counts once the run is over.
#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class BasketArea : public Component {
 public:
  AudioClipPtr clip;
  Template scoreEffect;

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace wb
