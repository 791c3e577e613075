#pragma once
// The Recast/Detour/DetourCrowd implementation of the navigation backend. It
// runs on the processor only, so windowed and headless runs share it.
#include <memory>

#include "platform/navigation/NavigationBackend.h"

namespace wb {

std::unique_ptr<NavigationBackend> CreateRecastNavigationBackend();

}  // namespace wb
