// The clip library: a clip is handed out at once with its full length, and its
// sound is made only when a device first plays it — a headless run that plays
// nothing makes none, and a made clip is the one the synthesiser gives.
#include <gtest/gtest.h>

#include "platform/audio/AudioSynth.h"
#include "tests/audio/AudioTestWorld.h"

namespace wb::test {
namespace {

constexpr SoundRecipe kPluck{"pluck", 0.25f, false, [](SynthBuffer& b) { b.Pluck(0, b.seconds(), 220, 0.8f, 0.995f); }};
constexpr SoundRecipe kTune{"tune", 8.0f, true, [](SynthBuffer& b) { b.Pluck(0, b.seconds(), 330, 0.5f, 0.999f); }};

// A device that reads samples, timed like the headless one.
class SampleReadingDevice : public HeadlessAudioBackend {
 public:
  using HeadlessAudioBackend::HeadlessAudioBackend;
  bool needsSamples() const override { return true; }
  void Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) override {
    samplesAtStart = clip ? clip->samples.size() : 0;
    HeadlessAudioBackend::Start(voice, clip, offset, loop, pitch, gain);
  }
  std::size_t samplesAtStart = 0;
};

TEST_F(AudioTest, HeadlessPlayTimesTheClipWithoutMakingItsSound) {
  AudioClipPtr clip = audio().library().Find(kPluck);
  EXPECT_FALSE(clip->realised());
  EXPECT_EQ(clip->sampleCount(), AudioSynth(1).Make(kPluck)->sampleCount());
  AudioSource* s = Source();
  s->PlayOneShot(clip);
  EXPECT_NEAR(SecondsUntilSilent(s), 0.25f, kFrame + 1e-4f);
  EXPECT_FALSE(clip->realised());
  EXPECT_FALSE(audio().library().Find(kTune)->realised()) << "long clips too";
}

TEST_F(AudioTest, DeviceGetsTheSynthesisedSoundOnFirstPlay) {
  Engine& e = engine;
  auto device = std::make_unique<SampleReadingDevice>(8, [&e] { return static_cast<double>(e.unscaledTime()); });
  SampleReadingDevice* dev = device.get();
  auto* system = engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
  AudioClipPtr clip = system->library().Find(kPluck);
  Source()->PlayOneShot(clip);
  ASSERT_TRUE(clip->realised());
  EXPECT_EQ(dev->samplesAtStart, clip->sampleCount());
  EXPECT_EQ(clip->samples, AudioSynth(1).Make(kPluck)->samples);
}

// A level's music made at its first play would stall that frame on a device:
// there it is begun (aside) when the level asks for it, while it loads, and is
// the synthesiser's own; a short clip still waits for its first play, and
// headless nothing is ever made.
TEST_F(AudioTest, OnADeviceLongClipsAreMadeWhenTheLevelAsksForThem) {
  Engine& e = engine;
  auto* device = engine.AddSystem(std::make_unique<AudioSystem>(
      engine, std::make_unique<SampleReadingDevice>(8, [&e] { return static_cast<double>(e.unscaledTime()); })));
  AudioClipPtr tune = device->library().Find(kTune);
  EXPECT_EQ(tune->sampleCount(), AudioSynth(1).SampleCount(kTune));
  EXPECT_EQ(tune->Realise().samples, AudioSynth(1).Make(kTune)->samples);
  EXPECT_FALSE(device->library().Find(kPluck)->realised());
}

}  // namespace
}  // namespace wb::test
