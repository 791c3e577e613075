/*
 * Takes one answer per showing, a star or "later", and plays the rest through delayed calls. A
 * rating is stored at once; the thanks and the closing follow on timers.
 */
#include "services/Valoracion.h"

#include <charconv>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {
void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void Valoracion::OnEnable() { answered_ = false; }

void Valoracion::Valorar(ui::Button* star) {
  if (!star || answered_) return;
  const std::string& name = star->gameObject()->name();
  int n = 0;
  // Reads the leading digits only: "4b" counts as 4, while "star4" or "7" is ignored and leaves
  // the window open for another click.
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (ec != std::errc() || n < 1 || n > 5) return;
  answered_ = true;
  if (n > 3) Invoke(&Valoracion::OpenStore, 0.2f);
  // Hides the chosen star and those before it: a 3 hides stars[0] to stars[2].
  for (int k = 0; k < n && k < static_cast<int>(stars.size()); ++k) Show(stars[k], false);
  if (Game_Manager::instance) Game_Manager::instance->yaValorado = true;
  Prefs::SetInt("YaValorado", 1);
  Invoke(&Valoracion::ShowThanks, 0.2f);
  // The thanks appear at 0.2 s and the window closes at 1.2 s, so they show for about a second.
  Invoke(&Valoracion::FinishThanks, 1.2f);
}

void Valoracion::Later() {
  if (answered_) return;
  answered_ = true;
  // Only the profile's flag is set; unlike a rating, nothing goes to Prefs here.
  if (Game_Manager::instance) Game_Manager::instance->valoradoPreguntado = true;
  Invoke(&Valoracion::Close, 0.2f);
}

void Valoracion::OpenStore() { Services::Get().OpenStorePage(url); }

void Valoracion::ShowThanks() {
  Show(texto, false);
  Show(textoDos, true);
  Show(startsHolder, false);
  Show(later, false);
}

void Valoracion::HideTexts() {
  Show(texto, false);
  Show(textoDos, false);
}

void Valoracion::FinishThanks() { Close(); }

void Valoracion::Close() {
  HideTexts();
  if (closeTop) closeTop();
}

}  // namespace wb
