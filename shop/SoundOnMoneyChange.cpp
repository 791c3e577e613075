/*
 * Watches the number in the text on its own object: Start remembers it, and each Update parses it
 * again and compares. Whoever writes the text therefore needs no link to the sound. The static
 * instance lets other code ask for the shine.
 */
#include "shop/SoundOnMoneyChange.h"

#include <charconv>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<SoundOnMoneyChange> SoundOnMoneyChange::instance;

void SoundOnMoneyChange::Awake() { instance = this; }

void SoundOnMoneyChange::OnDestroy() {
  // A newer one may have taken over already, and its entry must survive.
  if (instance.get() == this) instance = nullptr;
}

// Without a text the remembered value comes back, so no change is seen. Text that does not start
// with a number counts as 0.
int SoundOnMoneyChange::Parsed() const {
  if (!text_) return money;
  const std::string& s = text_->text;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() ? v : 0;
}

void SoundOnMoneyChange::Start() {
  text_ = GetComponent<ui::Text>();
  if (!source) source = GetComponent<AudioSource>();
  money = Parsed();
}

void SoundOnMoneyChange::Update() {
  const int now = Parsed();
  Game_Manager* profile = Game_Manager::instance;
  if (now != money && profile && profile->sound && source && !source->isPlaying()) source->Play();
  money = now;
}

void SoundOnMoneyChange::InstantiateCosa() {
  if (!shine || !g) return;
  Instantiate(shine, g->transform()->position(), g->transform()->rotation(), g->transform());
}

}  // namespace wb
