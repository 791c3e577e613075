#pragma once
// Makes every sound effect and music loop of the game from a seed, at start-up,
// with no sample files. The same seed and sample rate give the same samples
// on every run. Each clip draws from its own generator (seed and name), so one
// clip never depends on which others were made before it.
//
// Lengths are part of the game: a power-up runs for the length of its music,
// a balloon disappears after its pop, the loss window waits on the death cry.
// They are written once, here.
//
// | name             | seconds | loop | sound                                     |
// | ---------------- | ------- | ---- | ----------------------------------------- |
// | bow_draw         | 0.6     |      | creak of the string being drawn           |
// | bow_release      | 0.35    |      | twang of the released string              |
// | arrow_flight     | 0.6     | yes  | air rushing past a flying arrow           |
// | arrow_hit        | 0.25    |      | thud of an arrow striking                 |
// | zombie_groan_1   | 1.2     |      | low groan while walking                   |
// | zombie_groan_2   | 1.4     |      | lower, longer groan                       |
// | zombie_groan_3   | 1.6     |      | rattling groan                            |
// | zombie_cry_1     | 0.9     |      | death cry                                 |
// | zombie_cry_2     | 1.1     |      | second death cry                          |
// | zombie_fall      | 0.5     |      | landing after floating                    |
// | explosion        | 1.5     |      | dynamite blast                            |
// | fuse             | 1.0     | yes  | hissing fuse of the dynamite              |
// | balloon_pop      | 0.8     |      | pop (the pop effect lives length - 0.5 s) |
// | coin             | 0.4     |      | two-note coin chime                       |
// | button_click     | 0.08    |      | short click                               |
// | focus_move       | 0.06    |      | softer tick when the focus moves          |
// | popup_open       | 0.25    |      | rising blip of a window opening           |
// | popup_close      | 0.2     |      | falling blip of a window closing          |
// | typing           | 0.05    |      | one typed character                       |
// | target_up        | 0.3     |      | wooden board swinging up                  |
// | target_down      | 0.35    |      | board knocked down                        |
// | obstacle_hit     | 0.3     |      | blow on a barricade or door               |
// | obstacle_break   | 0.9     |      | barricade breaking                        |
// | door_open        | 0.6     |      | house door opening                        |
// | door_close       | 0.5     |      | house door closing                        |
// | powerup          | 0.8     |      | power-up starting                         |
// | sword_swing      | 0.35    |      | ninja's sword stroke                      |
// | smoke_puff       | 0.6     |      | ninja vanishing                           |
// | firework         | 1.2     |      | firework burst                            |
// | cannon           | 1.0     |      | cannon shot                               |
// | pig_laugh        | 0.8     |      | pig's laugh                               |
// | pig_die          | 0.7     |      | pig's squeal                              |
// | bull_moo         | 1.4     |      | angry bull                                |
// | bull_step        | 0.2     |      | hoof step                                 |
// | peasant_cry      | 1.0     |      | villager's death cry                      |
// | peasant_saved    | 0.7     |      | villager reaching a house                 |
// | princess_help    | 1.5     |      | princess calling for help                 |
// | king_help        | 1.5     |      | king calling for help                     |
// | princess_cry     | 3.0     |      | princess's death cry                      |
// | king_cry         | 3.0     |      | king's death cry                          |
// | kiss             | 0.5     |      | kiss                                      |
// | victory          | 4.0     |      | win jingle (win window at length - 0.5 s) |
// | win_clapping     | 3.0     |      | applause                                  |
// | defeat           | 2.5     |      | booing after a loss                       |
// | crow             | 1.2     |      | crow's caw after a loss                   |
// | music_menu       | 16.0    | yes  | main menu music                           |
// | music_level      | 16.0    | yes  | level music                               |
// | music_tension    | 12.0    | yes  | level music once the main door has fallen |
// | music_gravity    | 10.0    | yes  | gravity power-up (it lasts this long)     |
// | music_dancer     | 12.0    | yes  | dancer power-up (she dances this long)    |
// | music_win        | 8.0     | yes  | win parade                                |
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace wb {

struct SoundEntry {
  std::string_view name;
  float seconds;
  bool loop;  // made to repeat seamlessly
};

inline constexpr std::array<SoundEntry, 51> kSoundTable{{
    {"bow_draw", 0.6f, false},       {"bow_release", 0.35f, false},   {"arrow_flight", 0.6f, true},
    {"arrow_hit", 0.25f, false},     {"zombie_groan_1", 1.2f, false}, {"zombie_groan_2", 1.4f, false},
    {"zombie_groan_3", 1.6f, false}, {"zombie_cry_1", 0.9f, false},   {"zombie_cry_2", 1.1f, false},
    {"zombie_fall", 0.5f, false},    {"explosion", 1.5f, false},      {"fuse", 1.0f, true},
    {"balloon_pop", 0.8f, false},    {"coin", 0.4f, false},           {"button_click", 0.08f, false},
    {"focus_move", 0.06f, false},    {"popup_open", 0.25f, false},    {"popup_close", 0.2f, false},
    {"typing", 0.05f, false},        {"target_up", 0.3f, false},      {"target_down", 0.35f, false},
    {"obstacle_hit", 0.3f, false},   {"obstacle_break", 0.9f, false}, {"door_open", 0.6f, false},
    {"door_close", 0.5f, false},     {"powerup", 0.8f, false},        {"sword_swing", 0.35f, false},
    {"smoke_puff", 0.6f, false},     {"firework", 1.2f, false},       {"cannon", 1.0f, false},
    {"pig_laugh", 0.8f, false},      {"pig_die", 0.7f, false},        {"bull_moo", 1.4f, false},
    {"bull_step", 0.2f, false},      {"peasant_cry", 1.0f, false},    {"peasant_saved", 0.7f, false},
    {"princess_help", 1.5f, false},  {"king_help", 1.5f, false},      {"princess_cry", 3.0f, false},
    {"king_cry", 3.0f, false},       {"kiss", 0.5f, false},           {"victory", 4.0f, false},
    {"win_clapping", 3.0f, false},   {"defeat", 2.5f, false},         {"crow", 1.2f, false},
    {"music_menu", 16.0f, true},     {"music_level", 16.0f, true},    {"music_tension", 12.0f, true},
    {"music_gravity", 10.0f, true},  {"music_dancer", 12.0f, true},   {"music_win", 8.0f, true},
}};

class AudioSynth {
 public:
  explicit AudioSynth(std::uint32_t seed = 1, int sampleRate = 22050);

  // Index in kSoundTable, or -1.
  static int Find(std::string_view name);
  // Makes the clip of that table entry: exactly round(seconds x rate) samples.
  AudioClipPtr Make(int index) const;
  AudioClipPtr Make(std::string_view name) const;  // null for an unknown name

  std::uint32_t seed() const { return seed_; }
  int sampleRate() const { return sampleRate_; }

 private:
  std::uint32_t seed_;
  int sampleRate_;
};

}  // namespace wb
