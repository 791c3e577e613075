#pragma once
// The game's sounds: one synthesiser recipe per effect and music loop, made by
// the running engine's audio library (platform/audio) the first time a scene
// asks for one.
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
// | arrow_hit_flesh  | 0.3     |      | wet thud of an arrow in a zombie          |
// | arrow_hit_wood   | 0.3     |      | knock of an arrow in a board              |
// | arrow_hit_ground | 0.25    |      | dull thud in the earth                    |
// | arrow_hit_stone  | 0.3     |      | clink of a head glancing off stone        |
// | house_fall       | 1.6     |      | alarm horn over a rumble: a house is open |
// | streak           | 0.45    |      | rising chime of a growing kill streak     |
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
// | win_star         | 0.5     |      | chime of a star landing in the win window |
// | win_clapping     | 3.0     |      | applause                                  |
// | defeat           | 2.5     |      | booing after a loss                       |
// | crow             | 1.2     |      | crow's caw after a loss                   |
// | music_menu       | 32.0    | yes  | main menu music                           |
// | music_level      | 32.0    | yes  | level music                               |
// | music_tension    | 25.6    | yes  | level music once the main door has fallen |
// | music_gravity    | 10.0    | yes  | gravity power-up (it lasts this long)     |
// | music_dancer     | 12.0    | yes  | dancer power-up (she dances this long)    |
// | music_win        | 8.0     | yes  | win parade                                |
#include <span>
#include <string_view>

#include "platform/audio/AudioSynth.h"

namespace wb {

struct GameSounds {
  static std::span<const SoundRecipe> Table();
  // Null for an unknown name.
  static const SoundRecipe* Find(std::string_view name);
  // The running engine's clip of that name; null (logged once) for an unknown name.
  static AudioClipPtr Get(std::string_view name);
};

}  // namespace wb
