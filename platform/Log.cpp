#include "platform/Log.h"

#include <set>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace wb {

namespace {
constexpr std::size_t kLogFileBytes = 1 << 20;  // wallbow.log grows to 1 MiB, then moves to wallbow.1.log
constexpr std::size_t kLogFilesKept = 2;        // older ones beyond wallbow.2.log go
std::set<std::string, std::less<>>& OnceKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
}  // namespace

bool Log::Once(std::string_view key, std::string_view message) {
  auto& keys = OnceKeys();
  if (keys.find(key) != keys.end()) return false;
  keys.emplace(key);
  spdlog::warn("{}", message);
  return true;
}

void Log::ResetOnce() { OnceKeys().clear(); }

void Log::Configure(const std::filesystem::path& dataDir, std::string_view level) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (!dataDir.empty()) {
    try {
      std::filesystem::create_directories(dataDir);
      // Appended, so the reason for a past trouble survives the next launch;
      // rotated by size so it never grows without end.
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dataDir / "wallbow.log").string(),
                                                                              kLogFileBytes, kLogFilesKept));
    } catch (const std::exception& e) {
      spdlog::warn("log file in {} unavailable: {}", dataDir.string(), e.what());
    }
  }
  auto logger = std::make_shared<spdlog::logger>("wallbow", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->set_level(spdlog::level::from_str(std::string(level)));
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

}  // namespace wb
