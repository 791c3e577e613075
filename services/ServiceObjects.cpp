/*
 * Each object is made only while its class's `instance` is null, so a repeated call adds just what
 * is missing.
 */
#include "services/ServiceObjects.h"

#include "platform/GameObject.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsStartup.h"
#include "services/CheckInternet.h"
#include "services/CrashReportHolder.h"
#include "services/RemoteConfigMain.h"

namespace wb {

void EnsureServiceObjects() {
  if (!RemoteConfigMain::instance) GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
  // The events' instance stands for both components: AnalyticsStartup has no check of its own and
  // is added first, on the same object.
  if (!AnalyticsEvents::instance) {
    GameObject* g = GameObject::Create("Analytics");
    g->AddComponent<AnalyticsStartup>();
    g->AddComponent<AnalyticsEvents>();
  }
  if (!CrashReportHolder::instance) GameObject::Create("CrashReporter")->AddComponent<CrashReportHolder>();
  if (!CheckInternet::instance) GameObject::Create("CheckInternet")->AddComponent<CheckInternet>();
}

}  // namespace wb
