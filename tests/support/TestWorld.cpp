/*
 * Makes and removes the temporary folders of the tests and builds the engine settings for a
 * headless, seeded run.
 */
#include "tests/support/TestWorld.h"

#include <random>

#include "platform/Log.h"

namespace wb::test {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("wallbow-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code a failed removal is reported here instead of thrown, and a destructor must
  // not throw.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineConfig HeadlessConfig(std::uint32_t seed, std::filesystem::path dataDir) {
  static bool logConfigured = false;
  if (!logConfigured) {
    Log::Configure({}, "warn");
    logConfigured = true;
  }
  Log::ResetOnce();
  EngineConfig c;
  c.headless = true;
  c.seed = seed;
  c.dataDir = std::move(dataDir);
  return c;
}

}  // namespace wb::test
