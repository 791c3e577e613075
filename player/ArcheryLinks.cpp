/*
 * Returns the running engine's own link table, creating and registering it on the first request.
 */
#include "player/ArcheryLinks.h"

#include <memory>

#include "platform/Engine.h"

namespace wb {

ArcheryLinks& ArcheryLinks::Get() {
  Engine& engine = Engine::Current();
  if (auto* links = engine.GetSystem<ArcheryLinks>()) return *links;
  return *engine.AddSystem(std::make_unique<ArcheryLinks>());
}

}  // namespace wb
