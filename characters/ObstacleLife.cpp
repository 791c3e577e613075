/*
 * Picks the label's text once at start, English when there is no profile, and leaves everything
 * alone without a TextMesh.
 */
#include "characters/ObstacleLife.h"

#include "platform/GameObject.h"
#include "platform/render/TextMesh.h"
#include "profile/Game_Manager.h"

namespace wb {

void ObstacleLife::Awake() {
  if (!text) text = GetComponent<TextMesh>();
}

void ObstacleLife::Start() {
  if (!text) return;
  Game_Manager* profile = Game_Manager::instance;
  text->SetText(!profile || profile->EN ? english : spanish);
}

}  // namespace wb
