/*
 * Assembles the dialogue window and returns pointers to its parts, so the caller can show it and
 * swap faces. Portraits are made first, then the typed line, whose SistemaDialogo receives the
 * portrait objects, then the continue control, which hands that same SistemaDialogo to the
 * caller's callback. The speakers' names and the button label are translated from one table loaded
 * at the start.
 */
#include "scenes/DialogueBox.h"

#include "fx/GameSounds.h"
#include "menus/Gamepad_Window.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "scenes/HudLayout.h"
#include "scenes/ScreenParts.h"
#include "tutorial/LanguageTable.h"
#include "tutorial/SistemaDialogo.h"

namespace wb {

namespace {

constexpr Color kPanel{0.08f, 0.07f, 0.12f, 0.92f};
constexpr Color kGold{1, 0.85f, 0.2f, 1};
constexpr Vector2 kPanelSize{1170, 280};

// Returned switched off: the portraits share one spot on the panel, so only one should be on at a
// time.
GameObject* MakePortrait(Transform* panel, Speaker s, const LanguageTable& texts) {
  using namespace screen;
  ui::Image* face = MakeImage(panel, SpeakerLabel(s), {-455, 20}, {200, 200}, {1, 1, 1, 1});
  face->sprite = PortraitPicture(s);
  face->preserveAspect = true;
  // Keeps the picture from catching clicks or touches.
  face->raycastTarget = false;
  ui::Text* name = MakeText(face->transform(), "Name", SpeakerLabel(s), {0, -118}, {240, 40}, 30);
  name->color = kGold;
  name->fontStyle = ui::FontStyle::Bold;
  Translate(name, texts, SpeakerLabel(s));
  face->gameObject()->SetActive(false);
  return face->gameObject();
}

}  // namespace

// Turns the name into a Speaker first, with the princess choice as part of the lookup; null comes
// back when the box has no portraits.
GameObject* DialogueBoxParts::Portrait(std::string_view name, bool princessChosen) const {
  const Speaker s = SpeakerNamed(name, princessChosen);
  for (const auto& [speaker, go] : portraits)
    if (speaker == s) return go;
  return portraits.empty() ? nullptr : portraits.front().second;
}

DialogueBoxParts BuildDialogueBox(Transform* parent, Vector2 at, const std::vector<Speaker>& speakers,
                                  std::function<void(SistemaDialogo&)> onContinue) {
  using namespace screen;
  DialogueBoxParts c;
  const LanguageTable texts = LanguageTable::Load("tutorial.txt");
  ui::Image* panel = MakeImage(parent, "DialogueWindow", at, kPanelSize, kPanel);
  hud::Pin(panel, {0.5f, 0});  // a wide screen is shorter in canvas units: the box keeps to its bottom
  c.window = panel->gameObject();
  c.window->AddComponent<Gamepad_Window>();
  c.window->SetActive(false);
  Transform* w = panel->transform();
  for (Speaker s : speakers) c.portraits.emplace_back(s, MakePortrait(w, s, texts));
  // Gives the box a face from the start; an empty speaker list is allowed and leaves none.
  if (!c.portraits.empty()) c.portraits.front().second->SetActive(true);

  ui::Text* line = MakeText(w, "Line", "", {150, 40}, {840, 180}, 40, ui::TextAnchor::MiddleLeft);
  line->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
  c.box = line->gameObject()->AddComponent<SistemaDialogo>();
  c.box->text = line;
  c.box->clips = {GameSounds::Get("typing")};
  // Same order as `speakers`, so the first entry is the portrait switched on above.
  for (const auto& [speaker, go] : c.portraits) c.box->bardos.emplace_back(go);
  // The button's closure outlives this function, so it captures this pointer and not the local
  // `c`.
  SistemaDialogo* box = c.box;
  ui::Button* next = MakeFocusButton(w, "ButtonToContinue", "CONTINUE", {400, -92}, {320, 80},
                                     [box, onContinue = std::move(onContinue)] {
                                       if (onContinue) onContinue(*box);
                                     });
  Translate(next, texts, "CONTINUE");
  c.continueButton = next->gameObject();
  c.window->GetComponent<Gamepad_Window>()->initButton = c.continueButton;
  ui::Text* marker = MakeText(w, "FakeContinue", "...", {530, 110}, {80, 50}, 40);
  marker->color = kGold;
  c.fakeContinue = marker->gameObject();
  return c;
}

}  // namespace wb
