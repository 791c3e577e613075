#pragma once
// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) write a short
// report into the data folder: the signal, the version, the last scene and a
// backtrace. The handler allocates nothing and calls only async-signal-safe
// functions (on its own stack, so a stack overflow is caught too), then lets
// the signal end the process as it would have. The next start sends the
// report (Analytics::LogCrash) and deletes it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct CrashReporter {
  static constexpr const char* kFileName = "crash-report.txt";
  // Process-wide; a second call moves the report's folder and version.
  static void Install(const std::filesystem::path& dataDir, std::string_view version);
  static bool installed();
  // The scene named in a report; cut to 127 bytes. Cheap: called on scene changes.
  static void NoteScene(std::string_view scene);
  // The report an earlier run left, if any.
  static std::optional<std::string> PendingReport(const std::filesystem::path& dataDir);
  static void DeleteReport(const std::filesystem::path& dataDir);
  // "signal", "version" and "scene" lines of a report ("" when missing).
  static std::string Field(std::string_view report, std::string_view name);
};

}  // namespace wb
