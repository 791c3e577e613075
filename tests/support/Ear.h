#pragma once
// A silent device that writes down every clip it was made to sound: started
// at a gain above zero, or raised above zero while playing. A sound started
// and stopped within one frame counts too.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudioBackend.h"

namespace wb::test {

class Ear : public HeadlessAudioBackend {
 public:
  using HeadlessAudioBackend::HeadlessAudioBackend;
  void Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) override {
    HeadlessAudioBackend::Start(voice, clip, offset, loop, pitch, gain);
    clips_.resize(static_cast<std::size_t>(voiceCount()));
    clips_[voice] = clip ? clip->name : "?";
    if (gain > 0) heard.push_back(clips_[voice]);
  }
  void SetGain(int voice, float gain) override {
    if (gain > 0 && this->gain(voice) <= 0 && IsActive(voice)) heard.push_back(clips_[voice]);
    HeadlessAudioBackend::SetGain(voice, gain);
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<std::string> heard;

 private:
  std::vector<std::string> clips_;
};

}  // namespace wb::test
