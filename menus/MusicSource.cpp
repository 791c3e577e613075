/*
 * Polls the profile every frame, so a changed setting takes effect while music plays; without a
 * profile `mute` is left alone.
 */
#include "menus/MusicSource.h"

#include "platform/audio/AudioSource.h"
#include "profile/Game_Manager.h"

namespace wb {

void MusicSource::Awake() { source_ = GetComponent<AudioSource>(); }

void MusicSource::Update() {
  if (source_ && Game_Manager::instance) source_->mute = !Game_Manager::instance->music;
}

}  // namespace wb
