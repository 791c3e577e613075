/*
 * Keeps this listener registered with the audio system while enabled; Awake must store the system
 * first.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace wb {

void AudioListener::Awake() { system_ = &AudioSystem::Get(); }
void AudioListener::OnEnable() {
  if (system_) system_->AddListener(this);
}
void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(this);
}

}  // namespace wb
