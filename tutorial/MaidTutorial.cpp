/*
 * Hides the maids on enable, then starts a coroutine that shows at most the first three, effects
 * first.
 */
#include "tutorial/MaidTutorial.h"

#include "platform/Engine.h"

namespace wb {

void MaidTutorial::OnEnable() {
  for (const Ref<GameObject>& m : maids)
    if (m) m->SetActive(false);
  StartCoroutine(Appear());
}

Routine MaidTutorial::Appear() {
  for (std::size_t i = 0; i < maids.size() && i < 3; ++i) {
    // The wait comes before the null check, so an empty slot keeps its beat: the third maid still
    // comes after two waits, about 0.6 s.
    if (i > 0) co_await WaitForSeconds(every);
    GameObject* maid = maids[i].get();
    if (!maid) continue;
    const Vector3 at = maid->transform()->position();
    if (particle) Destroy(Instantiate(particle, at, Quat::Euler(Vector3(-100, 0, 0))), 2.0f);
    if (explosion) {
      GameObject* boom = Instantiate(explosion, at, Quat::Euler(Vector3(-100, 0, 0)));
      boom->transform()->SetLocalScale(Vector3(1.5f));
      Destroy(boom, 2.0f);
    }
    maid->SetActive(true);
  }
}

}  // namespace wb
