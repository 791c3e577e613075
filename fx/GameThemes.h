#pragma once
// The game's music, written as scores (platform/audio/SynthScore.h): the
// menu's calm theme, the level's light driving one, the darker and faster
// tension theme once the main door has fallen, the floating gravity music,
// the dancer's reel, the win parade and the victory jingle. Each fills its
// buffer exactly: its bars at its tempo make the clip's length in GameSounds.
#include "platform/audio/AudioSynth.h"

namespace wb {

struct GameThemes {
  static void Menu(SynthBuffer& b);     // 32 s: 12 bars at 90 bpm
  static void Level(SynthBuffer& b);    // 32 s: 16 bars at 120 bpm
  static void Tension(SynthBuffer& b);  // 25.6 s: 16 bars at 150 bpm
  static void Gravity(SynthBuffer& b);  // 10 s: 4 bars at 96 bpm
  static void Dancer(SynthBuffer& b);   // 12 s: 8 bars at 160 bpm
  static void Win(SynthBuffer& b);      // 8 s: 4 bars at 120 bpm
  static void Victory(SynthBuffer& b);  // 4 s, not a loop
};

}  // namespace wb
