#pragma once
// A headless engine with its audio system and clips of exact lengths.
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class AudioTest : public EngineTest {
 protected:
  ~AudioTest() override { engine.Shutdown(); }
  AudioSystem& audio() { return AudioSystem::Get(); }
  HeadlessAudioBackend& device() { return dynamic_cast<HeadlessAudioBackend&>(audio().backend()); }
  // A quiet tone of exactly `seconds` at 22050 Hz.
  static AudioClipPtr Clip(float seconds) {
    std::vector<float> data(static_cast<std::size_t>(std::lround(seconds * 22050)));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip::FromFloats("tone", 22050, data);
  }
  AudioSource* Source(const char* name = "Speaker") {
    AudioSource* s = engine.CreateObject(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Frames stepped until the source falls silent (or `limit`), as seconds.
  float SecondsUntilSilent(AudioSource* s, int limit = 2000) {
    float start = Time::unscaledTime();
    for (int i = 0; i < limit && s->isPlaying(); ++i) Step();
    return Time::unscaledTime() - start;
  }
  static constexpr float kFrame = 1.0f / 60.0f;
};

}  // namespace wb::test
