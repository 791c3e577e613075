/*
 * Passes a crash report left by the previous run to analytics, and notes the active scene for the
 * crash reporter whenever its id changes. Start handles the old report once, Update tracks scenes,
 * and both do nothing in a duplicate that failed to claim `instance`.
 */
#include "services/CrashReportHolder.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Services.h"

namespace wb {

Ref<CrashReportHolder> CrashReportHolder::instance;

void CrashReportHolder::Awake() { primary_ = ClaimPersistentInstance(instance, this); }

void CrashReportHolder::Start() {
  if (!primary_) return;
  Services& services = Services::Get();
  const auto& dir = services.dataDir();
  if (dir.empty()) return;
  std::optional<std::string> report = CrashReporter::PendingReport(dir);
  if (!report) return;
  Analytics& analytics = services.analytics();
  if (!analytics.enabled()) {
    Log::Info("crash reports: the last run's report is deleted unsent (statistics are off)");
  } else {
    analytics.LogCrash(*report, {{"signal", CrashReporter::Field(*report, "signal")},
                                 {"app.version", CrashReporter::Field(*report, "version")},
                                 {"scene", CrashReporter::Field(*report, "scene")}});
    Log::Warn("crash reports: the last run ended on {}; the report waits to be sent",
              CrashReporter::Field(*report, "signal"));
  }
  // Reached whether the report was logged or dropped, so the next run does not find the same crash
  // again.
  CrashReporter::DeleteReport(dir);
}

void CrashReportHolder::Update() {
  if (!primary_) return;
  SceneManager& scenes = Engine::Current().scenes();
  if (scenes.activeSceneId() == sceneId_) return;
  sceneId_ = scenes.activeSceneId();
  CrashReporter::NoteScene(scenes.activeSceneName());
}

}  // namespace wb
