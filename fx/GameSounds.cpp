/*
 * Builds the game's sounds from small synthesis programs instead of recordings. One constant table
 * pairs a name and a length in seconds with a function that layers tones, noise, voices and notes
 * into a buffer; groans and cries share two helpers, and the music comes from GameThemes. Get
 * finds a recipe by name and hands it to the audio library for the clip. Scattered details draw
 * from the buffer's random generator, so adding or moving a draw also changes the ones after it.
 */
#include "fx/GameSounds.h"

#include <algorithm>
#include <string>

#include "fx/GameThemes.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace wb {

namespace {

// A zombie's groan: a slow, rough throat gliding between two vowels.
void Groan(SynthBuffer& b, float f0, float f1, Vowel v0, Vowel v1, float rough) {
  // Fills the whole buffer, whatever its length. The same rough value goes to the voice and scales
  // the breath noise under it: 0.7 gives 0.042, 1.0 gives 0.06.
  b.Add(Vocal{0, b.seconds(), f0, f1, v0, v1, 0.9f, 0.15f, 0.35f, 3.5f, 0.05f, rough, 0.8f});
  b.Add(Noise{0, b.seconds(), 0.06f * rough, 0.1f, 0.3f, 0, 500, 300});
}

// A cry of pain or for help: a voice with vibrato falling (or rising) between vowels.
void Cry(SynthBuffer& b, float start, float dur, float f0, float f1, Vowel v0, Vowel v1, float throat, float rough) {
  // A cry has its own start and length, so one recipe can hold two. The 0.35 share grows with the
  // length: about 0.19 for a call of 0.55 s, 1.05 for a cry of 3 s.
  b.Add(Vocal{start, dur, f0, f1, v0, v1, 0.9f, 0.03f, dur * 0.35f, 6, 0.03f, rough, throat});
}

// Names must stay unique: the search stops at the first match, so a second entry of the same name
// would never be found. Times worked out from d follow a changed length, while those in plain
// seconds stay put and must still fit.
constexpr SoundRecipe kSounds[] = {
    // The string drawn: the wood's creak in quickening ticks over the stretch of the string.
    {"bow_draw", 0.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.12f, 0.15f, 0.1f, 0, 400, 1600});
      // t moves on by the old gap before the gap shrinks by 12 percent, so ticks fall at 0.03,
      // 0.08, 0.124 and 0.163 s. The floor of 0.015 also ends the loop: shrinking gaps alone add
      // up to 0.05 / 0.12, about 0.417 s, and t would stall near 0.447, short of the 0.52 limit.
      for (float t = 0.03f, gap = 0.05f; t < d - 0.08f; t += gap, gap = std::max(0.015f, gap * 0.88f))
        b.Add(Noise{t, 0.012f, 0.5f, 0.0005f, 0.008f, 90, 1800, 1200});
      b.Add(Tone{0.05f, d - 0.1f, 95, 150, 0.12f, 0.2f, 0.1f, 0, 22, 0.1f, Wave::Saw});
    }, 4},
    // The string let go: its twang, the thump of the limbs and the arrow's whoosh.
    {"bow_release", 0.35f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      // The twang lasts 0.3 s of the 0.35; the whoosh below ends at 0.21 s, while it still rings.
      b.Play(Note{0, d - 0.05f, 45, 0.8f, Instrument::Pluck});
      b.Add(Tone{0, 0.08f, 130, 70, 0.5f, 0.001f, 0.03f, 25});
      b.Add(Noise{0.01f, 0.2f, 0.35f, 0.03f, 0.12f, 0, 2500, 6000, true});
    }, 4},
    {"arrow_flight", 0.6f, true, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.4f, 0.0f, 0.0f, 0, 1800, 1800, true});
    }},
    {"arrow_hit", 0.25f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 160, 60, 0.8f, 0.001f, 0.05f, 18});
      b.Add(Noise{0, 0.08f, 0.4f, 0.001f, 0.03f, 0, 1200, 300});
    }},
    // Where an arrow lands, by what it struck; and the level's feedback cues.
    {"arrow_hit_flesh", 0.3f, false, [](SynthBuffer& b) {
      // The four surfaces share one build, a falling tone over the full length and a shorter burst
      // of noise. Pitch tells them apart: ground starts at 95, flesh at 130, wood at 430 and stone
      // at 2400.
      float d = b.seconds();
      b.Add(Tone{0, d, 130, 45, 0.7f, 0.001f, 0.06f, 14});
      b.Add(Noise{0, 0.16f, 0.55f, 0.002f, 0.06f, 12, 900, 180});
    }},
    {"arrow_hit_wood", 0.3f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 430, 310, 0.55f, 0.0005f, 0.05f, 24, 0, 0, Wave::Triangle});
      b.Add(Tone{0, d, 180, 120, 0.35f, 0.0005f, 0.05f, 18});
      b.Add(Noise{0, 0.05f, 0.45f, 0.0005f, 0.02f, 30, 3500, 1200});
    }},
    {"arrow_hit_ground", 0.25f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 95, 40, 0.6f, 0.001f, 0.05f, 18});
      b.Add(Noise{0, 0.2f, 0.5f, 0.001f, 0.08f, 10, 700, 150});
    }},
    {"arrow_hit_stone", 0.3f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 2400, 2250, 0.3f, 0.0005f, 0.05f, 22});
      // About 1.52 times the tone above, not a whole multiple, so the pair clinks instead of
      // sounding as one note.
      b.Add(Tone{0, d, 3650, 3500, 0.15f, 0.0005f, 0.05f, 30});
      b.Add(Noise{0, 0.04f, 0.5f, 0.0005f, 0.02f, 40, 6000, 6000, true});
    }},
    {"house_fall", 1.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.6f, 0.01f, 0.5f, 1.5f, 900, 120});
      b.Add(Tone{0, d, 60, 38, 0.45f, 0.01f, 0.5f, 1.2f});
      // Two notes over the rubble: this one ends at 0.5 s, and the next, five semitones lower,
      // runs from 0.55 to 1.25 s.
      b.Add(Tone{0.05f, 0.45f, Midi(62), Midi(62), 0.3f, 0.02f, 0.1f, 0, 5, 0.01f, Wave::Saw});
      b.Add(Tone{0.55f, 0.7f, Midi(57), Midi(57), 0.3f, 0.02f, 0.3f, 0, 5, 0.01f, Wave::Saw});
    }},
    {"streak", 0.45f, false, [](SynthBuffer& b) {
      // Steps of 4, 3 and 5 semitones, a rising major chord closed by its octave; peasant_saved
      // uses the first three notes.
      b.Jingle({72, 76, 79, 84}, 0.07f, 0.3f, Wave::Square);
    }},
    {"zombie_groan_1", 1.2f, false, [](SynthBuffer& b) { Groan(b, 95, 78, Vowel::O, Vowel::U, 0.7f); }, 2},
    {"zombie_groan_2", 1.4f, false, [](SynthBuffer& b) { Groan(b, 74, 62, Vowel::A, Vowel::O, 0.8f); }, 2},
    {"zombie_groan_3", 1.6f, false, [](SynthBuffer& b) { Groan(b, 110, 70, Vowel::U, Vowel::A, 1.0f); }, 2},
    {"zombie_cry_1", 0.9f, false, [](SynthBuffer& b) { Cry(b, 0, b.seconds(), 240, 100, Vowel::A, Vowel::O, 0.85f, 0.5f); }, 4},
    {"zombie_cry_2", 1.1f, false, [](SynthBuffer& b) { Cry(b, 0, b.seconds(), 190, 85, Vowel::E, Vowel::U, 0.8f, 0.6f); }, 4},
    {"zombie_fall", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 90, 40, 0.8f, 0.002f, 0.1f, 9});
      b.Add(Noise{0, 0.2f, 0.4f, 0.002f, 0.1f, 8, 800, 200});
    }},
    {"explosion", 1.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 1.0f, 0.003f, 0.2f, 2.5f, 3000, 150});
      b.Add(Tone{0, d, 70, 30, 0.6f, 0.003f, 0.2f, 3});
      // The last piece starts by 1.3 s and ends by 1.35, inside the 1.5 s.
      for (int i = 0; i < 8; ++i)  // debris raining down
        b.Add(Noise{b.rng().Range(0.3f, d - 0.2f), 0.05f, 0.15f, 0.001f, 0.03f, 30, 3000, 1500});
    }, 3, 0.5f},
    {"fuse", 1.0f, true, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.35f, 0, 0, 0, 5000, 5000, true});
      for (int i = 0; i < 12; ++i) b.Add(Noise{b.rng().Range(0.0f, d), 0.01f, 0.4f, 0.001f, 0.005f, 0, 7000, 7000, true});
    }},
    // The skin bursts: a sharp crack, a rubbery snap and a puff of air.
    {"balloon_pop", 0.8f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, 0.06f, 1.0f, 0.0003f, 0.04f, 40, 7000, 3000, true});
      b.Add(Noise{0, 0.12f, 0.6f, 0.0005f, 0.05f, 25, 5000, 1500});
      b.Add(Tone{0.005f, 0.07f, 700, 250, 0.3f, 0.001f, 0.03f, 30, 0, 0, Wave::Triangle});
      b.Add(Noise{0.08f, d - 0.08f, 0.05f, 0.05f, 0.3f, 3, 1500, 500});
    }, 4},
    // Two bright struck notes, a coin on coin.
    {"coin", 0.4f, false, [](SynthBuffer& b) {
      b.Play(Note{0, 0.1f, 83, 0.5f, Instrument::Bell});
      // Five semitones above the first note, and struck 0.03 s before that one ends, so the two
      // overlap.
      b.Play(Note{0.07f, 0.3f, 88, 0.6f, Instrument::Bell});
      b.Add(Noise{0, 0.03f, 0.15f, 0.0005f, 0.02f, 60, 6000, 6000, true});
    }, 4},
    {"button_click", 0.08f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 1800, 900, 0.5f, 0.0005f, 0.02f, 40, 0, 0, Wave::Square});
    }},
    {"focus_move", 0.06f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 1200, 1100, 0.3f, 0.0005f, 0.02f, 40});
    }},
    {"popup_open", 0.25f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      // Rises where popup_close falls, so opening and closing can be told apart by ear.
      b.Add(Tone{0, d, 400, 900, 0.4f, 0.005f, 0.05f, 4, 0, 0, Wave::Triangle});
    }},
    {"popup_close", 0.2f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 800, 350, 0.4f, 0.005f, 0.05f, 4, 0, 0, Wave::Triangle});
    }},
    {"typing", 0.05f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.4f, 0.0005f, 0.02f, 60, 3000, 1500, true});
      b.Add(Tone{0, d, b.rng().Range(700.0f, 900.0f), 600, 0.2f, 0.0005f, 0.02f, 50, 0, 0, Wave::Square});
    }},
    {"target_up", 0.3f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 180, 320, 0.4f, 0.005f, 0.05f, 8, 0, 0, Wave::Triangle});
      // The knock starts at 0.18 s and fills the last 0.12 s, as the target reaches its place;
      // target_down does the same from its midpoint with a falling tone.
      b.Add(Noise{d * 0.6f, d * 0.4f, 0.3f, 0.001f, 0.05f, 20, 1500, 600});
    }},
    {"target_down", 0.35f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 300, 120, 0.4f, 0.005f, 0.05f, 8, 0, 0, Wave::Triangle});
      b.Add(Noise{d * 0.5f, d * 0.5f, 0.5f, 0.001f, 0.05f, 15, 1200, 300});
    }},
    // A blow on boards: the knock of the wood, the boom of the planks, a rattle.
    {"obstacle_hit", 0.3f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 130, 75, 0.7f, 0.001f, 0.05f, 14});
      b.Add(Tone{0, 0.08f, 420, 360, 0.35f, 0.0005f, 0.03f, 40, 0, 0, Wave::Triangle});
      b.Add(Noise{0, 0.15f, 0.5f, 0.0005f, 0.05f, 22, 2200, 600});
      b.Add(Noise{0.05f, 0.12f, 0.12f, 0.005f, 0.05f, 20, 3000, 1500});
    }, 4},
    // Boards giving way: snaps and cracks, heavy thuds, then the pieces landing.
    {"obstacle_break", 0.9f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      for (int i = 0; i < 5; ++i) {
        float t = b.rng().Range(0.0f, 0.25f);
        b.Add(Noise{t, 0.04f, 0.6f, 0.0003f, 0.02f, 60, 6000, 3000, true});
      }
      b.Add(Tone{0, 0.4f, 110, 50, 0.8f, 0.001f, 0.1f, 7});
      b.Add(Noise{0, 0.35f, 0.6f, 0.001f, 0.15f, 8, 2500, 300});
      for (int i = 0; i < 6; ++i) {
        // Cracks are over by 0.29 s, before the first piece can land at 0.3. One t serves both the
        // knock and the rattle of a piece, so they sound together; the latest starts by 0.7 s and
        // ends by 0.85, within the 0.9.
        float t = b.rng().Range(0.3f, d - 0.2f);
        b.Add(Tone{t, 0.15f, b.rng().Range(180.0f, 320.0f), 90, 0.25f, 0.001f, 0.05f, 18, 0, 0, Wave::Triangle});
        b.Add(Noise{t, 0.08f, 0.2f, 0.001f, 0.04f, 25, 2000, 800});
      }
    }, 3, 0.3f},
    {"door_open", 0.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 300, 520, 0.25f, 0.05f, 0.1f, 0, 22, 0.06f, Wave::Saw});
    }},
    {"door_close", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d * 0.6f, 480, 300, 0.2f, 0.03f, 0.05f, 0, 22, 0.06f, Wave::Saw});
      // The thud begins at 0.3 s, exactly where the creak ends; both follow d, so they stay joined
      // if the length changes.
      b.Add(Tone{d * 0.6f, d * 0.4f, 120, 60, 0.7f, 0.001f, 0.05f, 12});
    }},
    {"powerup", 0.8f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Jingle({67, 71, 74, 79}, 0.12f, 0.3f, Wave::Square);
      b.Add(Noise{0, d, 0.1f, 0.3f, 0.3f, 0, 6000, 6000, true});
    }},
    {"sword_swing", 0.35f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.6f, 0.08f, 0.15f, 0, 800, 5000, true});
    }},
    {"smoke_puff", 0.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.6f, 0.01f, 0.3f, 4, 1500, 300});
    }},
    {"firework", 1.2f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, 0.4f, 600, 1800, 0.15f, 0.01f, 0.05f, 0});
      // The burst waits for the 0.4 s whistle to end, then takes the remaining 0.8 s.
      b.Add(Noise{0.4f, d - 0.4f, 0.8f, 0.002f, 0.3f, 4, 4000, 500});
    }},
    {"cannon", 1.0f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.9f, 0.002f, 0.2f, 4, 2000, 100});
      b.Add(Tone{0, d, 60, 35, 0.7f, 0.002f, 0.2f, 4});
    }, 0, 0.4f},
    {"pig_laugh", 0.8f, false, [](SynthBuffer& b) {
      // Bursts start at 0, 0.18, 0.36 and 0.54 s with 0.04 s of silence between them; the last
      // ends at 0.68 of 0.8 s.
      for (int i = 0; i < 4; ++i) b.Add(Tone{i * 0.18f, 0.14f, 420, 300, 0.35f, 0.01f, 0.04f, 4, 30, 0.1f, Wave::Saw});
    }},
    {"pig_die", 0.7f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 900, 300, 0.4f, 0.01f, 0.2f, 1, 25, 0.08f, Wave::Saw});
    }},
    {"bull_moo", 1.4f, false, [](SynthBuffer& b) {
      b.Add(Vocal{0, b.seconds(), 120, 92, Vowel::U, Vowel::O, 0.9f, 0.15f, 0.4f, 4, 0.03f, 0.5f, 0.7f});
    }},
    {"bull_step", 0.2f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 100, 50, 0.6f, 0.001f, 0.05f, 20});
      b.Add(Noise{0, 0.08f, 0.3f, 0.001f, 0.03f, 20, 900, 300});
    }},
    {"peasant_cry", 1.0f, false, [](SynthBuffer& b) { Cry(b, 0, b.seconds(), 420, 240, Vowel::A, Vowel::O, 1.05f, 0.1f); }, 4},
    // The player's own arrow struck a villager: a falling, buzzing "wrong".
    {"friendly_hit", 0.8f, false, [](SynthBuffer& b) {
      // Two equal falls of six semitones, an uneasy interval that keeps it from sounding like a
      // reward.
      b.Jingle({76, 70, 64}, 0.2f, 0.35f, Wave::Square);
      b.Add(Tone{0, 0.75f, 220, 150, 0.2f, 0.01f, 0.3f, 0, 8, 0.04f, Wave::Saw});
    }},
    {"peasant_saved", 0.7f, false, [](SynthBuffer& b) {
      b.Jingle({72, 76, 79}, 0.15f, 0.3f, Wave::Triangle);
    }},
    // "Help!" twice, the second higher.
    {"princess_help", 1.5f, false, [](SynthBuffer& b) {
      Cry(b, 0, 0.55f, 620, 760, Vowel::E, Vowel::A, 1.25f, 0.05f);
      // Starts 0.15 s after the first call and ends exactly at 1.5 s; king_help keeps the same
      // timing at lower pitches.
      Cry(b, 0.7f, 0.8f, 680, 880, Vowel::E, Vowel::A, 1.25f, 0.05f);
    }, 2},
    {"king_help", 1.5f, false, [](SynthBuffer& b) {
      Cry(b, 0, 0.55f, 190, 250, Vowel::E, Vowel::A, 0.95f, 0.1f);
      Cry(b, 0.7f, 0.8f, 210, 280, Vowel::E, Vowel::A, 0.95f, 0.1f);
    }, 2},
    {"princess_cry", 3.0f, false, [](SynthBuffer& b) {
      Cry(b, 0, b.seconds(), 900, 320, Vowel::A, Vowel::O, 1.25f, 0.1f);
    }, 1, 0.5f},
    {"king_cry", 3.0f, false, [](SynthBuffer& b) {
      Cry(b, 0, b.seconds(), 280, 95, Vowel::A, Vowel::O, 0.9f, 0.15f);
    }, 1, 0.5f},
    {"kiss", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, 0.06f, 0.5f, 0.001f, 0.02f, 30, 4000, 2000});
      b.Add(Tone{0.04f, d - 0.04f, 1200, 1700, 0.15f, 0.005f, 0.2f, 6});
    }},
    {"victory", 4.0f, false, GameThemes::Victory},
    {"win_star", 0.5f, false, [](SynthBuffer& b) {
      // A bright bell: a struck fifth over a quick upward glint.
      float d = b.seconds();
      // The glint climbs seven semitones, a fifth, and the two bell tones below are also a fifth
      // apart. They enter at 0.03 s, halfway through the glint.
      b.Add(Tone{0, 0.06f, Midi(84), Midi(91), 0.25f, 0.002f, 0.02f, 10, 0, 0, Wave::Triangle});
      b.Add(Tone{0.03f, d - 0.03f, Midi(88), Midi(88), 0.35f, 0.002f, 0.15f, 5});
      b.Add(Tone{0.03f, d - 0.03f, Midi(95), Midi(95), 0.15f, 0.002f, 0.15f, 7});
    }},
    {"win_clapping", 3.0f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Clapping(d, 90);
    }},
    // A crowd booing: eight low "oo"s, each its own pitch and timing.
    {"defeat", 2.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      for (int i = 0; i < 8; ++i) {
        // Voices start up to 0.3 s apart, but the length d - t makes them all stop together at 2.5
        // s. Each sinks to 0.8 of its own pitch: 100 falls to 80, 190 to 152.
        float t = b.rng().Range(0.0f, 0.3f), f = b.rng().Range(100.0f, 190.0f);
        b.Add(Vocal{t, d - t, f, f * 0.8f, Vowel::O, Vowel::U, 0.35f, 0.25f, 0.8f, 3, 0.04f, 0.4f,
                    b.rng().Range(0.85f, 1.1f)});
      }
    }},
    {"crow", 1.2f, false, [](SynthBuffer& b) {
      for (int i = 0; i < 2; ++i) {
        // Caws run from 0 to 0.35 s and from 0.5 to 0.85 s, each with its rasp laid exactly over
        // it.
        b.Add(Tone{i * 0.5f, 0.35f, 700, 500, 0.3f, 0.01f, 0.1f, 2, 40, 0.1f, Wave::Saw});
        b.Add(Noise{i * 0.5f, 0.35f, 0.2f, 0.01f, 0.1f, 2, 3000, 1500, true});
      }
    }},
    {"music_menu", 32.0f, true, GameThemes::Menu},
    {"music_level", 32.0f, true, GameThemes::Level},
    {"music_tension", 25.6f, true, GameThemes::Tension},
    {"music_gravity", 10.0f, true, GameThemes::Gravity},
    {"music_dancer", 12.0f, true, GameThemes::Dancer},
    {"music_win", 8.0f, true, GameThemes::Win},
};

}  // namespace

std::span<const SoundRecipe> GameSounds::Table() { return kSounds; }

// Needs the exact name, case included. The result points into the constant table, so it stays
// valid for the whole run; null means no such sound.
const SoundRecipe* GameSounds::Find(std::string_view name) {
  for (const SoundRecipe& r : kSounds)
    if (r.name == name) return &r;
  return nullptr;
}

AudioClipPtr GameSounds::Get(std::string_view name) {
  const SoundRecipe* recipe = Find(name);
  if (!recipe) {
    // The name is part of the key, so each wrong name gets its own message. The caller gets a null
    // clip and has to allow for it.
    Log::Once("audio-clip:" + std::string(name), "no sound named '" + std::string(name) + "'");
    return nullptr;
  }
  return AudioSystem::Get().library().Find(*recipe);
}

}  // namespace wb
