/*
 * Keeps the one holder of load-screen pages reachable through `instance` and finds a page by scene
 * name, searching backwards so later entries win.
 */
#include "profile/LeadScreenHolder.h"

#include "platform/Singleton.h"

namespace wb {

Ref<LeadScreenHolder> LeadScreenHolder::instance;

void LeadScreenHolder::Awake() { ClaimPersistentInstance(instance, this); }

LoadScreenData LeadScreenHolder::GetLevel(std::string_view levelName) const {
  for (auto it = loadScreens.rbegin(); it != loadScreens.rend(); ++it)
    if (it->sceneName == levelName) return *it;
  return LoadScreenData{};
}

}  // namespace wb
