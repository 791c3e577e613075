// The mixer's share-out: which sound gives way when every voice plays or a
// clip has all its voices, the group volumes per voice, and the music's dip
// under big effects, as the device is told.
#include <memory>

#include <gtest/gtest.h>

#include "tests/audio/AudioTestWorld.h"

namespace wb::test {
namespace {

// Starts sounds on a headless device and checks who keeps a voice and at what gain. Voices swaps
// in a mixer of a chosen size and so comes before the sources are made; Playing starts a one-shot
// and steps a frame; DeviceGain reads back what the mixer told the device. Tests that skip Voices
// use the engine's own audio system.
class VoiceMix : public AudioTest {
 protected:
  // The engine's audio system with only `n` voices.
  void Voices(int n) {
    AudioConfig config;
    config.voices = n;
    // The same n goes to the backend and to the config, so device and mixer agree on the number of
    // voices.
    engine.AddSystem(std::make_unique<AudioSystem>(
        engine, std::make_unique<HeadlessAudioBackend>(n, [] { return static_cast<double>(Time::unscaledTime()); }),
        config));
  }
  // Hides the base fixture's one-argument Clip, so callers must pass a mixing, {} for the
  // defaults.
  static AudioClipPtr Clip(float seconds, ClipMixing mixing) {
    std::vector<float> data(static_cast<std::size_t>(seconds * 22050), 0.1f);
    return AudioClip::FromFloats("tone", 22050, data, mixing);
  }
  AudioSource* Playing(float volume, const AudioClipPtr& clip) {
    AudioSource* s = Source();
    s->volume = volume;
    s->PlayOneShot(clip);
    // The step puts successive sounds in different frames, which gives them a clear order of age.
    // The returned source may already be silent if the mixer refused it.
    Step();
    return s;
  }
  // The device's gain on the voice playing `clip`; -1 when none does.
  float DeviceGain(const AudioClip* clip) {
    for (int v = 0; v < device().voiceCount(); ++v)
      if (device().clip(v) == clip && device().IsActive(v)) return device().gain(v);
    return -1;
  }
};

TEST_F(VoiceMix, AFullMixerGivesTheQuietestOneShotToANewSoundNoQuieterThanIt) {
  // The position in playing is both the starting order and the number givesWay refers to. In the
  // first case 0.2 at position 1 is the quietest and yields to 1.0; in the last, 0.3 is below even
  // 0.4, so the new sound loses.
  struct Case {
    const char* what;
    float playing[4];
    float incoming;
    int givesWay;  // -1: the new sound is dropped
  } cases[] = {
      {"the quietest gives way", {0.6f, 0.2f, 0.8f, 0.5f}, 1.0f, 1},
      {"of equals, the oldest", {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, 0},
      {"a sound quieter than all is dropped", {0.6f, 0.4f, 0.8f, 0.5f}, 0.3f, -1},
  };
  Voices(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AudioSource*> sources;
    // Five-second clips outlast the few frames of a case, so a silent source has lost its voice
    // rather than ended.
    for (float v : c.playing) sources.push_back(Playing(v, Clip(5, {})));
    AudioSource* fresh = Playing(c.incoming, Clip(1, {}));
    EXPECT_EQ(fresh->isPlaying(), c.givesWay >= 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sources[i]->isPlaying(), i != c.givesWay) << "source " << i;
    for (AudioSource* s : sources) s->Stop();
    fresh->Stop();
    // The cases share one mixer, so each must hand back all four voices before the next fills it.
    EXPECT_EQ(audio().freeVoices(), 4);
  }
}

TEST_F(VoiceMix, MusicAndLoopsKeepTheirVoices) {
  Voices(2);
  AudioSource* music = Source("MusicSource");
  music->clip = Clip(8, {});
  music->loop = true;
  music->volume = 0.1f;  // quieter than anything: still never taken
  music->Play();
  // Music and groan now fill both voices, so the blast must take the groan's, though the music is
  // quieter at 0.1.
  AudioSource* groan = Playing(0.5f, Clip(5, {}));
  AudioSource* blast = Playing(1.0f, Clip(1, {}));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(groan->isPlaying());
  EXPECT_TRUE(blast->isPlaying());
  blast->Stop();
  AudioSource* fuse = Source();
  fuse->clip = Clip(1, {});
  fuse->loop = true;
  // The loop takes the voice the blast gave up, leaving no one-shot to displace.
  fuse->Play();
  AudioSource* late = Playing(1.0f, Clip(1, {}));
  EXPECT_FALSE(late->isPlaying()) << "only loops left: the one-shot waits for none";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(fuse->isPlaying());
}

TEST_F(VoiceMix, AClipAtItsLimitGivesItsOldestVoiceToTheNewestAndLeavesOtherClipsAlone) {
  AudioClipPtr groan = Clip(3, {.voices = 2});
  AudioSource* first = Playing(0.5f, groan);
  AudioSource* second = Playing(0.5f, groan);
  AudioSource* cry = Playing(0.5f, Clip(3, {}));
  // The groan's own limit of 2 forces this exchange; the mixer still has free voices.
  AudioSource* third = Playing(0.5f, groan);
  EXPECT_EQ(audio().VoicesPlaying(groan.get()), 2);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(third->isPlaying());
  EXPECT_TRUE(cry->isPlaying());
  // The source whose voice was taken lets go of nothing it no longer owns.
  first->Stop();
  EXPECT_TRUE(third->isPlaying());
  // Second, third and cry hold the three voices in use.
  EXPECT_EQ(audio().freeVoices(), device().voiceCount() - 3);
}

TEST_F(VoiceMix, EachVoiceTakesItsOwnGroupsVolume) {
  audio().SetGroupVolumes(0.5f, 0.8f);
  AudioSource* s = Source("MusicSource");
  s->clip = Clip(8, {});
  s->loop = true;
  s->Play();
  AudioClipPtr clap = Clip(1, {});
  s->PlayOneShot(clap);
  Step();
  // The source's own volume is left alone, so each gain is just its group's: 0.5 for music, 0.8
  // for effects.
  EXPECT_FLOAT_EQ(DeviceGain(s->clip.get()), 0.5f);
  EXPECT_FLOAT_EQ(DeviceGain(clap.get()), 0.8f) << "an effect on the music's source is an effect";
}

TEST_F(VoiceMix, BigEffectsDuckTheMusicWhichComesBackAfterThem) {
  AudioSource* music = Source("MusicSource");
  music->clip = Clip(8, {});
  music->loop = true;
  music->Play();
  Step();
  const float full = DeviceGain(music->clip.get());
  AudioClipPtr blast = Clip(0.5f, {.duck = 0.5f});
  AudioSource* fx = Playing(1.0f, blast);
  // With the frame in Playing this is 13 frames, about 0.22 s, so the half-second blast is still
  // sounding.
  Step(12);
  EXPECT_NEAR(DeviceGain(music->clip.get()), full * 0.5f, full * 0.05f);
  EXPECT_FLOAT_EQ(DeviceGain(blast.get()), 1.0f) << "the effect itself is not ducked";
  while (fx->isPlaying()) Step();
  // Five seconds let the music recover completely, since the next check wants the full gain and
  // not merely a value near it.
  Step(5 * 60);
  EXPECT_FLOAT_EQ(DeviceGain(music->clip.get()), full);
  AudioSource* small = Playing(1.0f, Clip(0.5f, {}));
  Step(5);
  // Shows that the effect is still sounding when the music's gain is read; otherwise the next
  // check would prove nothing.
  EXPECT_TRUE(small->isPlaying());
  EXPECT_FLOAT_EQ(DeviceGain(music->clip.get()), full) << "an ordinary effect leaves the music alone";
}

}  // namespace
}  // namespace wb::test
