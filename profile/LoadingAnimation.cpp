/*
 * Drives the load screen from two sides that meet in `state`: a coroutine waits, starts the
 * background load and moves LOADING to LOAD, while the frame update animates the text and then
 * shows the start button once. Init sets the coroutine going and fills the page, so nothing loads
 * before it is called. LoadScene ends the screen: it releases the held scene or, after a refused
 * load, returns to the menu.
 */
#include "profile/LoadingAnimation.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "profile/Game_Manager.h"
#include "profile/LeadScreenHolder.h"

namespace wb {

Ref<LoadingAnimation> LoadingAnimation::instance;

namespace {
// English is the fallback while no profile exists.
bool English() { return !Game_Manager::instance || Game_Manager::instance->EN; }

// Covers a share t of the remaining distance, so the fade slows as it nears the target: with
// target 1 and t 0.04, alpha goes 0, 0.04, 0.0784.
void FadeAlpha(ui::Image* overlay, float target, float t) {
  if (overlay) overlay->color.a = Mathf::Lerp(overlay->color.a, target, t);
}
}  // namespace

void LoadingAnimation::Awake() {
  instance = this;
  ui_ = &ui::UiSystem::Get();
}

void LoadingAnimation::Start() { loadingText = English() ? "Loading" : "Cargando"; }

void LoadingAnimation::Init(std::string_view scene) {
  // Kept as an own copy because the coroutine reads it seconds later, when the caller's view may
  // be gone.
  sceneToLoad = std::string(scene);
  StartCoroutine(LoadRoutine());

  levelID = -1;
  if (Game_Manager* profile = Game_Manager::instance) {
    for (std::size_t i = 0; i < profile->levels.size(); ++i)
      if (profile->levels[i].LevelName == scene) levelID = static_cast<int>(i);
  }

  LoadScreenData page = LeadScreenHolder::instance ? LeadScreenHolder::instance->GetLevel(scene) : LoadScreenData{};
  bool en = English();
  if (level) level->text = "\"" + (en ? page.name : page.nombre) + "\"";
  if (addedText) addedText->text = en ? page.levelIfNeeded : page.nombreSiNecesario;
  if (adviseText) adviseText->text = en ? page.description : page.descripcion;
  if (image) image->sprite = page.image.get();
}

Routine LoadingAnimation::LoadRoutine() {
  co_await WaitForSeconds(kMinimumShowTime);
  async = Engine::Current().scenes().LoadSceneAsync(sceneToLoad);
  if (!async) {
    // Logged by the scene manager; the start button then leads back to the menu.
    refused_ = true;
    state = States::LOAD;
    co_return;
  }
  // Held before the first wait, so the new scene cannot swap in until LoadScene lets it.
  async->allowSceneActivation = false;
  while (!async->isDone()) {
    if (async->progress() >= 0.9f) {
      // Stops Update from pulling the overlay back towards 0 in a frame where the state is still
      // LOADING.
      fadeOut = false;
      FadeAlpha(background, 1, Time::deltaTime() * fadeSpeed);
    }
    co_await NextFrame();
    state = States::LOAD;
  }
}

void LoadingAnimation::LoadScene() {
  if (refused_) {
    Engine::Current().scenes().LoadScene("MainMenu");
    return;
  }
  if (async) async->allowSceneActivation = true;
}

void LoadingAnimation::Update() {
  if (state == States::LOADING) {
    AnimateLoadingText();
    if (fadeOut) FadeAlpha(background, 0, Time::deltaTime() * 0.5f);
  } else if (!shown_) {
    ShowStartButton();
  }
  KeepFocus();
}

void LoadingAnimation::AnimateLoadingText() {
  timer += Time::deltaTime();
  if (timer > 2) {
    timer = 0;
    cycled_ = true;
  }
  // -1: nothing yet (first half second only); 0: the bare word; 1..3 dots.
  int dots = timer < 0.5f ? (cycled_ ? 0 : -1) : timer < 1 ? 1 : timer < 1.5f ? 2 : 3;
  if (dots == shownDots_) return;
  shownDots_ = dots;
  textToRead = dots < 0 ? std::string() : loadingText + std::string(static_cast<std::size_t>(dots), '.');
  if (text) text->text = textToRead;
}

void LoadingAnimation::ShowStartButton() {
  // Set before the button check, so a missing button is not tried again every frame.
  shown_ = true;
  if (text) text->gameObject()->SetActive(false);
  if (!startButton) {
    Log::Once("LoadingAnimation.startButton", "load screen: no start button; the scene cannot be started");
    return;
  }
  startButton->gameObject()->SetActive(true);
  ui_->eventSystem().SetSelectedGameObject(startButton->gameObject());
}

void LoadingAnimation::KeepFocus() {
  // A hidden button cannot hold the focus; it gets it the moment it shows.
  if (!startButton || !startButton->gameObject()->activeInHierarchy()) return;
  ui::EventSystem& events = ui_->eventSystem();
  if (events.currentSelectedGameObject() != startButton->gameObject())
    events.SetSelectedGameObject(startButton->gameObject());
}

}  // namespace wb
