#pragma once
// The run-long rewarded-video controller and its wiring to the parts of the
// game it pays into (the level's power-ups, the analytics ad view) and to
// the house video's cards.
#include "platform/ads/RewardedVideo.h"

namespace wb {

class ADManager;

// The local house video becomes the video backend (the default of a run).
void InstallHouseVideo(const AdsOptions& options);
// Creates the ADManager when there is none; wires it either way.
ADManager* EnsureAdManager();

}  // namespace wb
