/*
 * Runs the pop-up target as a chain of delayed calls. Enabling it lays it flat and schedules Up,
 * which schedules Ready, while a hit schedules NextState on the tutorial. The isHit flag gates
 * hits, so each showing accepts at most one.
 */
#include "tutorial/TutorialTarget.h"

#include "common/ArcheryLinks.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "tutorial/TutorialStates.h"

namespace wb {

void TutorialTarget::OnEnable() {
  transform()->SetLocalRotation(Quat::Euler(Vector3(90, 0, 0)));
  // Starts true so that OnHit ignores strikes until Up clears it.
  isHit = true;
  ready = false;
  Invoke(&TutorialTarget::Up, 0.5f);
}

// A target hidden before it rose starts again when it is shown.
void TutorialTarget::OnDisable() { CancelInvoke(); }

void TutorialTarget::Play(const char* state) {
  if (auto* animator = GetComponent<Animator>()) animator->Play(state, 0);
}

void TutorialTarget::Up() {
  Play("target_up");
  if (auto* source = GetComponent<AudioSource>(); source && upSound && ArcheryLinks::sound()) source->PlayOneShot(upSound);
  // Hits count from here, 0.5 s after showing; ready follows at 1.0 s, but OnHit does not wait for
  // it.
  isHit = false;
  Invoke(&TutorialTarget::Ready, 0.5f);
}

void TutorialTarget::Ready() { ready = true; }

void TutorialTarget::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (isHit) return;
  isHit = true;
  if (TutorialStates::instance) TutorialStates::instance->HitFlash();
  Play("target_down");
  if (auto* source = GetComponent<AudioSource>()) {
    source->clip = downSound;
    if (ArcheryLinks::sound()) {
      if (downSound) source->Play();
      // Played as a one-shot so it overlaps downSound instead of replacing the source's clip.
      if (zombieDown) source->PlayOneShot(zombieDown);
    }
  }
  Invoke(&TutorialTarget::NextState, 0.5f);
}

void TutorialTarget::NextState() {
  if (TutorialStates::instance) TutorialStates::instance->NextState();
}

}  // namespace wb
