#include "scenes/StoryDialog.h"

#include <algorithm>

#include "level/InLevelDialog.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"
#include "scenes/DialogueBox.h"
#include "scenes/ScreenParts.h"
#include "tutorial/SistemaDialogo.h"
#include "tutorial/StoryTexts.h"

namespace wb {

namespace {

std::vector<Speaker> SpeakersOf(const LessonText& story, bool princess) {
  std::vector<Speaker> out;
  for (const std::string& name : story.bardo) {
    const Speaker s = SpeakerNamed(name, princess);
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  }
  return out;
}

}  // namespace

void BuildStoryDialog(std::string_view scene) {
  // The level being built: it takes `instance` only once the build is over.
  LevelManager* level = FindObjectOfType<LevelManager>(true);
  if (!level || !level->winCanvas || !level->windowHolder) return;
  const StoryTexts stories = StoryTexts::Load(StoryTexts::DefaultFile());
  const LessonText* story = stories.Find(scene);
  if (!story) return;
  const bool princess = !Game_Manager::instance || Game_Manager::instance->isPrinces;

  // The window the level opens at its win: it covers the level's canvas and
  // holds the box at the bottom, so the win flight and the fireworks play above it.
  Transform* canvas = level->windowHolder->transform()->parent();
  ui::RectTransform* cover = ui::RectTransform::Create("StoryWindow", canvas ? canvas : level->windowHolder->transform());
  cover->Stretch();
  GameObject* window = cover->gameObject();
  window->SetActive(false);
  DialogueBoxParts parts = BuildDialogueBox(window->transform(), {0, 170}, SpeakersOf(*story, princess),
                                            [](SistemaDialogo& box) { box.NextTextLevel(); });
  parts.window->SetActive(true);  // shown with the story window; it keeps the controller focus

  auto* dialog = window->AddComponent<InLevelDialog>();
  dialog->tTot.en = story->en;
  dialog->tTot.es = story->es;
  for (const std::string& name : story->bardo) dialog->tTot.bardo.emplace_back(parts.Portrait(name, princess));
  if (level->backGround) dialog->background = level->backGround->GetComponent<ui::Image>();
  dialog->fireworks = GameObject::Find("Fireworks");

  SistemaDialogo* box = parts.box;
  box->winWindow = level->winCanvas;
  box->parent = window;
  // The story leaves the window stack as the win window joins it.
  box->openWinWindow = [level, window](GameObject* win) {
    level->CloseWindow(window);
    level->OpenWindow(win);
  };
  level->winCanvas = window;
}

}  // namespace wb
