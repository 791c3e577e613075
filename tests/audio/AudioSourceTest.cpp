// What a listener would hear from an AudioSource, timed by the headless
// backend: lengths under pitch, loops, pause, mute, volume and distance.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "tests/audio/AudioTestWorld.h"

namespace wb::test {
namespace {

struct PitchCase {
  float seconds;
  float pitch;
};

// Adds a parameter to the audio fixture, so each pitch case runs with its own fresh engine.
class OneShotLength : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(OneShotLength, EndsAtClipLengthOverPitch) {
  const PitchCase& p = GetParam();
  AudioSource* s = Source();
  s->pitch = p.pitch;
  Step();
  AudioClipPtr clip = Clip(p.seconds);
  s->PlayOneShot(clip);
  EXPECT_TRUE(s->isPlaying());
  float heard = SecondsUntilSilent(s);
  // Uses the clip's real length, not p.seconds, because samples are whole: 0.05 s at 22050 Hz is
  // 1102.5 samples, rounded to 1103. Silence is noticed only between frames, so up to one frame
  // more may be heard, but never less.
  float expected = clip->length() / p.pitch;
  EXPECT_GE(heard, expected - 1e-4f);
  EXPECT_LT(heard, expected + kFrame);
}

INSTANTIATE_TEST_SUITE_P(Pitches, OneShotLength,
                         ::testing::Values(PitchCase{0.5f, 1}, PitchCase{0.5f, 2}, PitchCase{0.5f, 0.5f},
                                           PitchCase{1.0f, 1.5f}, PitchCase{3.0f, 1}, PitchCase{0.05f, 1}));

TEST_F(AudioTest, OverlappingOneShotsPlayUntilTheLongestEnds) {
  AudioSource* s = Source();
  s->PlayOneShot(Clip(0.5f));
  Step(15);
  s->PlayOneShot(Clip(0.5f));  // starts 0.25 s later
  // 31 frames, about 0.517 s, have now passed since the first shot and 16 since the second. One
  // voice is back in the pool, and the second sound has 0.5 - 16/60, about 0.233 s, left.
  Step(16);
  EXPECT_TRUE(s->isPlaying());  // the first has ended, the second has not
  EXPECT_EQ(audio().freeVoices(), device().voiceCount() - 1);
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5f - 16 * kFrame, kFrame);
  Step();
  EXPECT_EQ(audio().freeVoices(), device().voiceCount());  // voices go back to the pool
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingUntilStopped) {
  AudioSource* s = Source();
  s->clip = Clip(0.5f);
  s->loop = true;
  s->Play();
  Step(100);  // more than three loops
  EXPECT_TRUE(s->isPlaying());
  // 100 frames are about 1.667 s, which is three passes of 0.5 s and 0.167 s into the fourth.
  EXPECT_NEAR(s->time(), std::fmod(100 * kFrame, 0.5f), 1e-3f);
  s->loop = false;  // the current pass finishes, then it ends
  Step();
  // About a third of a second of the current pass was left when looping was turned off, so
  // reaching 0.5 s would mean another pass had begun.
  EXPECT_LT(SecondsUntilSilent(s), 0.5f);
  s->loop = true;
  s->Play();
  Step(10);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, PlayRestartsTheClip) {
  AudioSource* s = Source();
  s->clip = Clip(1.0f);
  s->Play();
  Step(30);
  s->Play();
  // Half of the clip had been played before the second Play. Had it carried on from there, only
  // 0.5 s would be left.
  EXPECT_NEAR(SecondsUntilSilent(s), 1.0f, kFrame);
}

TEST_F(AudioTest, SoundRunsOnRealTimeAndPausesOnlyByCode) {
  AudioSource* s = Source();
  s->clip = Clip(1.0f);
  s->Play();
  Time::SetTimeScale(0);  // the game is paused; the music is not
  Step(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A whole second passes while paused, and the position must still be 0.5 s afterwards.
  Step(60);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5f, kFrame);
}

TEST_F(AudioTest, MuteAndVolumeReachTheDeviceWithoutStopping) {
  AudioSource* s = Source();
  s->clip = Clip(2.0f);
  s->volume = 0.5f;
  s->Play();
  EXPECT_FLOAT_EQ(device().gain(0), 0.5f);  // the first voice handed out is 0
  s->mute = true;
  // Changes to the fields are checked at the device only after a step, while Play passes on the
  // starting volume at once.
  Step();
  EXPECT_EQ(device().gain(0), 0);
  EXPECT_TRUE(s->isPlaying());
  s->mute = false;
  s->volume = 0.25f;
  s->pitch = 1.5f;
  Step();
  EXPECT_FLOAT_EQ(device().gain(0), 0.25f);
  EXPECT_FLOAT_EQ(device().pitch(0), 1.5f);
  // The two-second clip still holds voice 0, so this shot lands on voice 1.
  s->PlayOneShot(Clip(1.0f), 0.5f);
  Step();
  EXPECT_FLOAT_EQ(device().gain(1), 0.125f);  // volume x volumeScale
}

TEST_F(AudioTest, SpatialSourceFadesWithDistanceAndComesFromItsSide) {
  GameObject* camera = engine.CreateObject("Main Camera");
  camera->AddComponent<AudioListener>();
  camera->transform()->SetRotation(Quat::Euler(0, 90, 0));  // looking along +X
  AudioSource* s = Source();
  s->spatialBlend = 1;
  s->minDistance = 1;
  s->transform()->SetPosition({0, 0, -4});  // 4 units to the listener's right
  Vector3 dir;
  // Gain is minDistance over distance, here 1/4. The direction is relative to the listener, so a
  // source on world -Z comes out as +X, its right.
  EXPECT_FLOAT_EQ(audio().SourceGain(*s, &dir), 0.25f);
  EXPECT_NEAR(dir.x, 1, 1e-4f);
  EXPECT_NEAR(dir.z, 0, 1e-4f);
  s->spatialBlend = 0.5f;
  // Half blended lies midway between the flat gain 1 and the spatial gain 0.25. The direction may
  // be left out by passing null.
  EXPECT_FLOAT_EQ(audio().SourceGain(*s, nullptr), 0.625f);
  s->spatialBlend = 0;
  EXPECT_FLOAT_EQ(audio().SourceGain(*s, &dir), 1.0f);
  // A source that is not spatial has no side, so the direction is reset to zero and does not keep
  // the earlier value.
  EXPECT_EQ(dir, Vector3(0.0f));
}

TEST_F(AudioTest, SwitchingOffStopsAndPlayOnAwakePlaysWhenSwitchedOn) {
  AudioSource* s = Source();
  s->clip = Clip(1.0f);
  s->playOnAwake = true;
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(Clip(1.0f));  // a switched-off source cannot play
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  // The first sound was stopped and the one-shot refused, so what plays now can only come from
  // playOnAwake.
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MissingClipOrBusyVoicesAreSkippedNotFatal) {
  // The added system becomes the one AudioSystem::Get returns, so the source below draws on its
  // two voices.
  auto* small = engine.AddSystem(std::make_unique<AudioSystem>(
      engine, std::make_unique<HeadlessAudioBackend>(2, [this] { return double(engine.unscaledTime()); })));
  ASSERT_EQ(&AudioSystem::Get(), small);
  AudioSource* s = Source();
  s->Play();  // no clip
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  for (int i = 0; i < 3; ++i) s->PlayOneShot(Clip(0.5f));  // two voices only
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(small->freeVoices(), 0);
  // The third shot was dropped, not queued: silence comes after one clip length, not two.
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5f, kFrame);
  Step();
  EXPECT_EQ(small->freeVoices(), 2);
}

TEST_F(AudioTest, DestroyedSourceGivesItsVoicesBack) {
  AudioSource* s = Source();
  s->clip = Clip(5.0f);
  s->Play();
  s->PlayOneShot(Clip(5.0f));
  engine.Destroy(s->gameObject());
  // Both clips last 5 s, so after a single frame the voices can be free only because the source
  // was destroyed.
  Step();
  EXPECT_EQ(audio().freeVoices(), device().voiceCount());
}

}  // namespace
}  // namespace wb::test
