#include "characters/MaidScale.h"

#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "profile/Game_Manager.h"

namespace wb {

void MaidScale::Start() {
  scale = glm::length(transform()->localScale());
  transform()->SetLocalScale(Vector3(0.0f));
  // The minigame controller's star count joins here with the minigames.
}

void MaidScale::OnEnable() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || !profile->sound) return;
  if (auto* s = GetComponent<AudioSource>()) s->Play();
}

void MaidScale::Update() {
  Transform* t = transform();
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(target), Time::deltaTime() * rate));
}

}  // namespace wb
