#pragma once
// The engine's live components of one kind, in the order they joined, for
// code that would otherwise search the whole scene for them. A component
// joins in Awake (or Start) and leaves in OnDestroy.
#include <algorithm>
#include <vector>

#include "platform/Engine.h"

namespace wb {

template <class T>
struct ComponentRoster {
  std::vector<T*> all;

  static ComponentRoster& Get() { return Engine::Current().State<ComponentRoster<T>>(); }
  static void Join(T* c) { Get().all.push_back(c); }
  static void Leave(T* c) { std::erase(Get().all, c); }
};

}  // namespace wb
