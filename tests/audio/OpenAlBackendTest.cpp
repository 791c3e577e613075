// The real sound device through OpenAL Soft. The test environment selects its
// null output (ALSOFT_DRIVERS=null), so this runs on machines without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "tests/audio/AudioTestWorld.h"

namespace wb::test {
namespace {

AudioClipPtr DeviceClip() {
  std::vector<float> data(11025);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.2f * std::sin(0.06f * static_cast<float>(i));
  return AudioClip::FromFloats("tone", 22050, data);
}

TEST(OpenAlBackendTest, OpensPlaysAndStops) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string error;
  auto device = OpenOpenAlBackend(8, error);
  if (!device) GTEST_SKIP() << "OpenAL unavailable: " << error;
  EXPECT_EQ(device->name(), "openal");
  EXPECT_EQ(device->voiceCount(), 8);
  AudioClipPtr clip = DeviceClip();
  device->Start(0, clip, 0, true, 1.5f, 0.5f);
  device->SetDirection(0, {1, 0, 0});
  EXPECT_TRUE(device->IsActive(0));
  device->Pause(0);
  EXPECT_TRUE(device->IsActive(0));
  device->Resume(0);
  device->Stop(0);
  EXPECT_FALSE(device->IsActive(0));
}

TEST(OpenAlBackendTest, WindowedEngineUsesTheDevice) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  EngineConfig config = HeadlessConfig();
  config.headless = false;
  Engine engine(config);
  AudioSystem& audio = AudioSystem::Get();
  if (audio.backend().name() != "openal") GTEST_SKIP() << "no OpenAL device; fell back to headless";
  AudioSource* s = engine.CreateObject("MusicSource")->AddComponent<AudioSource>();
  s->clip = DeviceClip();
  s->loop = true;
  s->Play();
  engine.StepFrames(3);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  engine.Shutdown();
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// In a fresh process (OpenAL reads its drivers once), a machine whose only
// driver cannot open falls back to the headless backend and still plays.
TEST(OpenAlBackendDeathTest, NoDeviceFallsBackToHeadless) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        EngineConfig config = HeadlessConfig();
        config.headless = false;
        Engine engine(config);
        AudioSystem& audio = AudioSystem::Get();
        AudioSource* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->PlayOneShot(DeviceClip());
        bool ok = audio.backend().name() == "headless" && s->isPlaying();
        engine.StepFrames(40);  // the 0.5 s clip has ended
        ok = ok && !s->isPlaying();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "no sound device");
}

}  // namespace
}  // namespace wb::test
