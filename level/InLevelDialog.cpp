/*
 * Appends the story's lines and portraits to the shared dialogue box's queues, behind anything
 * already waiting there, and then switches on the fireworks and clears the backdrop whether or not
 * a box exists.
 */
#include "level/InLevelDialog.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"
#include "tutorial/SistemaDialogo.h"

namespace wb {

void InLevelDialog::Start() {
  if (SistemaDialogo* box = SistemaDialogo::instance) {
    // Without a profile the English lines are used.
    const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
    for (const std::string& line : en ? tTot.en : tTot.es) box->textQueue.push_back(line);
    for (const Ref<GameObject>& speaker : tTot.bardo) box->sprites.push_back(speaker);
  } else {
    Log::Once("InLevelDialog.box", "level story without a dialogue box: its lines are not shown");
  }
  if (fireworks) fireworks->SetActive(true);
  if (background) background->color.a = 0;
}

}  // namespace wb
