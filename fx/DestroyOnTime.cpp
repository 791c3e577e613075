/*
 * Schedules the destruction of its own object once, at Start.
 */
#include "fx/DestroyOnTime.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace wb {

void DestroyOnTime::Start() { Destroy(gameObject(), time); }

}  // namespace wb
