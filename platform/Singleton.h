#pragma once
// The static `instance` pattern of the game's long-lived components.
#include "platform/Engine.h"

namespace wb {

// For a component that lives for the whole run: the first one becomes
// `instance` and survives scene changes; a later one destroys its own object.
// Returns false for the duplicate, which should do nothing more.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    Destroy(self->gameObject());
    return false;
  }
  instance = self;
  DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace wb
