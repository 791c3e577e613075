/*
 * Keeps time for voices that make no sound. Sync alone advances a position by elapsed time and
 * notices the end of a clip. The methods that change or read the timing of a running voice call it
 * first, so time already gone is counted under the old settings.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <cmath>

namespace wb {

namespace {
// Well under one sample at 44100 Hz: float frame times summing to a clip's
// length must end it on that frame, not one later.
constexpr double kEndTolerance = 1e-5;
}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend(int voices, Clock clock)
    : voices_(static_cast<std::size_t>(voices > 0 ? voices : 1)), clock_(std::move(clock)) {}

void HeadlessAudioBackend::Sync(Voice& v) {
  double now = clock_();
  if (!v.active || v.paused) {
    v.synced = now;
    return;
  }
  v.position += (now - v.synced) * v.pitch;
  v.synced = now;
  double length = v.clip ? v.clip->length() : 0;
  if (v.position + kEndTolerance < length) return;
  if (v.loop && length > 0) {
    // Keeps the overshoot: a 2 s loop that reaches 2.5 goes on at about 0.5.
    v.position = std::fmod(v.position + kEndTolerance, length);
  } else {
    v.position = length;
    v.active = false;
  }
}

void HeadlessAudioBackend::Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) {
  Voice& v = voices_[voice];
  v.clip = clip;
  v.position = offset;
  v.synced = clock_();
  v.loop = loop;
  v.pitch = pitch;
  v.gain = gain;
  v.paused = false;
  v.active = clip && clip->length() > 0;
  Sync(v);  // an offset at or past the end finishes at once
}

void HeadlessAudioBackend::Stop(int voice) {
  Voice& v = voices_[voice];
  v.active = false;
  v.paused = false;
  v.clip.reset();
}

void HeadlessAudioBackend::Pause(int voice) {
  Voice& v = voices_[voice];
  Sync(v);
  v.paused = true;
}

void HeadlessAudioBackend::Resume(int voice) {
  Voice& v = voices_[voice];
  // While the voice is paused Sync moves only the clock mark, so the length of the pause is not
  // played afterwards.
  Sync(v);
  v.paused = false;
}

void HeadlessAudioBackend::SetLoop(int voice, bool loop) {
  Sync(voices_[voice]);
  voices_[voice].loop = loop;
}

void HeadlessAudioBackend::SetPitch(int voice, float pitch) {
  // One second at pitch 1 and then half a second at pitch 2 must give 2 s; without this call all
  // 1.5 s would count at pitch 2 and give 3.
  Sync(voices_[voice]);
  voices_[voice].pitch = pitch;
}

void HeadlessAudioBackend::SetGain(int voice, float gain) { voices_[voice].gain = gain; }
void HeadlessAudioBackend::SetDirection(int voice, const Vector3& d) { voices_[voice].direction = d; }

void HeadlessAudioBackend::SetOffset(int voice, float seconds) {
  Voice& v = voices_[voice];
  // Uses up the elapsed time first, so the second Sync only wraps or ends the new position.
  Sync(v);
  if (!v.active) return;
  v.position = seconds;
  Sync(v);
}

bool HeadlessAudioBackend::IsActive(int voice) {
  Sync(voices_[voice]);
  return voices_[voice].active;
}

float HeadlessAudioBackend::Offset(int voice) {
  Sync(voices_[voice]);
  return static_cast<float>(voices_[voice].position);
}

}  // namespace wb
