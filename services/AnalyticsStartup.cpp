/*
 * Asks the remote values service for its dependency status once, in Awake; any result but
 * Available is logged by name as an error.
 */
#include "services/AnalyticsStartup.h"

#include "platform/Log.h"
#include "platform/services/Services.h"

namespace wb {

void AnalyticsStartup::Awake() {
  RemoteValues::DependencyStatus s = Services::Get().remote().CheckDependencies();
  if (s != RemoteValues::DependencyStatus::Available)
    Log::Error("Could not resolve all analytics dependencies: {}", RemoteValues::Name(s));
}

}  // namespace wb
