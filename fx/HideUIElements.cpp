/*
 * Checks the current level each frame and switches its own object off after a win or loss.
 */
#include "fx/HideUIElements.h"

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"

namespace wb {

void HideUIElements::Update() {
  const LevelLink* level = ArcheryLinks::Level();
  if (level && (level->win || level->lose)) gameObject()->SetActive(false);
}

}  // namespace wb
