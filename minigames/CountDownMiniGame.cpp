/*
 * Animates a number by reading it back from its own text, so whatever writes the text needs no
 * link to this component.
 */
#include "minigames/CountDownMiniGame.h"

#include <charconv>

#include "common/ArcheryLinks.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace wb {

namespace {

// Reads the number the text begins with; an empty or wordy text gives `otherwise`, so the last
// value holds.
float ShownNumber(const ui::Text* text, float otherwise) {
  if (!text) return otherwise;
  const std::string& s = text->text;
  float v = otherwise;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() ? v : otherwise;
}

}  // namespace

void CountDownMiniGame::Start() {
  initscale = transform()->localScale();
  if (!text) text = GetComponent<ui::Text>();
  actualArrows = ShownNumber(text, 0);
  savedArrow = static_cast<int>(actualArrows);
}

void CountDownMiniGame::Update() {
  if (ArcheryLinks::Level()) return;
  actualArrows = ShownNumber(text, actualArrows);
  Transform* t = transform();
  // Going from 3 to 2 restores the full scale for one frame; from the next, 2 against 2 shrinks it
  // again.
  if (actualArrows < static_cast<float>(savedArrow))
    t->SetLocalScale(initscale);
  else
    t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(0.5f), Time::deltaTime()));
  savedArrow = static_cast<int>(actualArrows);
}

}  // namespace wb
