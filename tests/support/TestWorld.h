#pragma once
// Fixtures shared by the test programs: a headless engine with an in-memory
// store (or a temporary data folder), seeded, stepped at a fixed frame time.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace wb::test {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

EngineConfig HeadlessConfig(std::uint32_t seed = 1, std::filesystem::path dataDir = {});

// A test with its own headless engine; Step(n) runs n frames of 1/60 s.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(HeadlessConfig()) {}
  void Step(int frames = 1) { engine.StepFrames(frames); }
  Engine engine;
};

}  // namespace wb::test
