/*
 * Shows one of two figures by the profile's choice and answers each arrow with a random line, text
 * and sound together. TutorialStates calls KissStar once as the princess lesson begins; it starts
 * the animation and schedules Kiss, which plays a sound and spawns a heart. Without a profile the
 * Queen is shown and the lines are English.
 */
#include "tutorial/PrincessTutorial.h"

#include "common/ArcheryLinks.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

void PrincessTutorial::Start() {
  const bool princess = !Game_Manager::instance || Game_Manager::instance->isPrinces;
  if (Queen) Queen->SetActive(princess);
  if (king) king->SetActive(!princess);
  if (bocadillo) bocadillo->SetActive(false);
}

void PrincessTutorial::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (texts.empty()) return;
  // The index relies on Range leaving out its upper bound; the empty list has to be turned away
  // first.
  const PrincessLine& line = texts[static_cast<std::size_t>(Random::Range(0, static_cast<int>(texts.size())))];
  const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  if (text) text->text = en ? line.en : line.sp;
  if (auto* source = GetComponent<AudioSource>(); source && sound && ArcheryLinks::sound()) source->PlayOneShot(sound);
  if (bocadillo) bocadillo->SetActive(true);
}

void PrincessTutorial::KissStar() {
  if (auto* animator = GetComponentInChildren<Animator>(true)) animator->Play("Kiss", 0);
  // The kiss leaves her lips this far into the motion.
  Invoke(&PrincessTutorial::Kiss, kissAt);
}

void PrincessTutorial::Kiss() {
  if (!ArcheryLinks::sound()) return;
  if (auto* source = GetComponent<AudioSource>(); source && !kiss.empty())
    source->PlayOneShot(kiss[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kiss.size())))]);
  if (!heart) return;
  // With the upper bounds left out, x is -2 to 1 and y is 1 or 2.
  const Vector3 offset(static_cast<float>(Random::Range(-2, 2)), static_cast<float>(Random::Range(1, 3)), 1);
  Destroy(Instantiate(heart, transform()->position() + offset, Quat::identity), 2.0f);
}

}  // namespace wb
