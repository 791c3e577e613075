#include "characters/MaidScale.h"

#include "common/ArcheryLinks.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "profile/Game_Manager.h"

namespace wb {

void MaidScale::Start() {
  scale = glm::length(transform()->localScale());
  transform()->SetLocalScale(Vector3(0.0f));
  // In a scene run by the minigame controller each pop-in star counts one.
  if (const MiniGameLink* game = ArcheryLinks::Get().minigame; game && game->addStar) game->addStar();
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
