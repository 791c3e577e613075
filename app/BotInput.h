#pragma once
// How the bots work the player's controls: the input table rescales a
// stick's value past its dead zone to 0..1, so a bot that wants `effective`
// injects the raw value that reads back as exactly that; and the bow's
// trigger is drawn and let go as a player's finger does.
namespace wb {

class InputSystem;

void InjectStickAxis(InputSystem& input, const char* name, float effective);

// One frame of the trigger ("RT"): with the bow ready and the aim good for
// `settleFrames` frames in a row, hold it for `drawFrames` frames, then let
// go while still on target. `drawn` (frames held) and `onTargetFrames` (good
// aims in a row) carry over between frames. True in the frame the arrow leaves.
bool DrawAndRelease(InputSystem& input, int& drawn, int& onTargetFrames, bool bowReady, bool onTarget, int settleFrames,
                    int drawFrames);

}  // namespace wb
