/*
 * Moves the shared cloud offset by wind times frame time, whatever the frame rate.
 */
#include "fx/CloudDrift.h"

#include "platform/Time.h"
#include "platform/render/RenderWorld.h"

namespace wb {

void CloudDrift::Update() {
  RenderSettings& s = RenderWorld::Get().settings();
  s.cloudOffset += wind * Time::deltaTime();
}

}  // namespace wb
