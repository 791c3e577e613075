#pragma once
// The diagnostic log (spdlog): stderr, plus wallbow.log in the data folder when
// one is set, appended to across runs and rotated by size. Once() logs a warning the first time a key is seen in a run, for
// "missing piece, step skipped" diagnostics inside frame steps.
#include <filesystem>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

namespace wb {

struct Log {
  template <class... A>
  static void Debug(spdlog::format_string_t<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }
  template <class... A>
  static void Info(spdlog::format_string_t<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
  template <class... A>
  static void Warn(spdlog::format_string_t<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
  template <class... A>
  static void Error(spdlog::format_string_t<A...> f, A&&... a) { spdlog::error(f, std::forward<A>(a)...); }

  // True (and logs) only the first time `key` is seen since the last Reset.
  static bool Once(std::string_view key, std::string_view message);
  static void ResetOnce();

  // Sets up the sinks: stderr at `level` ("debug", "info", "warn", "error",
  // "off"), and the file when dataDir is not empty.
  static void Configure(const std::filesystem::path& dataDir, std::string_view level = "info");
};

}  // namespace wb
