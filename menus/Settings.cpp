/*
 * Shows the language and statistics choices and passes changes on to the profile and the analytics
 * service. Each change ends in UpdateMarks, which sets all the marks again.
 */
#include "menus/Settings.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"

namespace wb {

void Settings::Start() {
  if (!source) source = GetComponent<AudioSource>();
  if (Game_Manager::instance) english = Game_Manager::instance->EN;
  UpdateMarks();
}

void Settings::Update() {
  // Catches a language change made outside this panel; `english` remembers what the marks show, so
  // they are redrawn only on a difference.
  if (Game_Manager::instance && english != Game_Manager::instance->EN) {
    english = Game_Manager::instance->EN;
    UpdateMarks();
  }
}

void Settings::Statistics() {
  Analytics& analytics = Services::Get().analytics();
  analytics.SetEnabled(!analytics.enabled());
  UpdateMarks();
}

void Settings::UpdateMarks() {
  // The statistics state is read from the service each time, so no copy of it can go stale here.
  const bool stats = Services::Get().analytics().enabled();
  if (statisticsOn) statisticsOn->SetActive(stats);
  if (statisticsOff) statisticsOff->SetActive(!stats);
  if (sp)
    if (auto* i = sp->GetComponent<ui::Image>()) i->SetEnabled(!english);
  if (en)
    if (auto* i = en->GetComponent<ui::Image>()) i->SetEnabled(english);
}

void Settings::English() {
  english = true;
  if (Game_Manager::instance) Game_Manager::instance->ENGLISH();
  UpdateMarks();
}

void Settings::Spanish() {
  english = false;
  if (Game_Manager::instance) Game_Manager::instance->SPANISH();
  UpdateMarks();
}

void Settings::Click() {
  // Silent without a profile, with sound effects off, or when the source or clip is not set.
  if (Game_Manager::instance && Game_Manager::instance->sound && source && sound) source->PlayOneShot(sound);
}

}  // namespace wb
