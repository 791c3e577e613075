/*
 * Plays the coin animation by two routes: GetMoney, called by other components, adds a random
 * jingle, while Update compares the text's number with the last one and acts when no LevelManager
 * exists.
 */
#include "level/GoldHolder.h"

#include <cstdlib>

#include "level/LevelManager.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace wb {

void GoldHolder::Start() {
  if (!anim) anim = GetComponent<Animator>();
  if (!source) source = GetComponent<AudioSource>();
}

void GoldHolder::GetMoney() {
  LevelManager* level = LevelManager::instance;
  if (level && source && !getMoney.empty() && !level->muteSound)
    source->PlayOneShot(getMoney[Random::Range(0, static_cast<int>(getMoney.size()))]);
  if (anim) anim->Play("GetCoin", 0);
}

void GoldHolder::Update() {
  if (LevelManager::instance || !text) return;
  // strtof gives 0 for text that doesn't start with a number.
  float shown = std::strtof(text->text.c_str(), nullptr);
  if (shown > actualArrows && anim) anim->Play("GetCoin", 0);
  actualArrows = shown;
}

}  // namespace wb
