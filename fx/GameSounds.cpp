#include "fx/GameSounds.h"

#include <string>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace wb {

namespace {

// A zombie's groan: a rough, wavering low voice.
void Groan(SynthBuffer& b, float f0, float f1, float rough) {
  float dur = b.seconds();
  b.Add(Tone{0, dur, f0, f1, 0.45f, 0.15f, 0.3f, 0, 5.5f, 0.05f, Wave::Saw});
  b.Add(Tone{0, dur, f0 * 2.01f, f1 * 2.0f, 0.15f, 0.2f, 0.3f, 0, 4, 0.04f, Wave::Square});
  b.Add(Noise{0, dur, rough, 0.1f, 0.3f, 0, 600, 300});
}

// A cry of pain or for help: a falling (or rising) voice with vibrato.
void Cry(SynthBuffer& b, float dur, float f0, float f1, float vib) {
  b.Add(Tone{0, dur, f0, f1, 0.4f, 0.03f, dur * 0.4f, 0.5f, 6, vib, Wave::Saw});
  b.Add(Tone{0, dur, f0 * 1.5f, f1 * 1.5f, 0.15f, 0.03f, dur * 0.4f, 0.5f, 6, vib, Wave::Sine});
}

constexpr SoundRecipe kSounds[] = {
    {"bow_draw", 0.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.35f, 0.2f, 0.1f, 0, 300, 2500});
      b.Add(Tone{0, d, 90, 160, 0.2f, 0.2f, 0.1f, 0, 18, 0.08f, Wave::Saw});
    }},
    {"bow_release", 0.35f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Pluck(0, d, 110, 0.8f, 0.996f);
      b.Add(Noise{0, 0.05f, 0.3f, 0.001f, 0.02f, 0, 5000, 2000});
    }},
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
      b.Add(Tone{0, d, 3650, 3500, 0.15f, 0.0005f, 0.05f, 30});
      b.Add(Noise{0, 0.04f, 0.5f, 0.0005f, 0.02f, 40, 6000, 6000, true});
    }},
    {"house_fall", 1.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.6f, 0.01f, 0.5f, 1.5f, 900, 120});
      b.Add(Tone{0, d, 60, 38, 0.45f, 0.01f, 0.5f, 1.2f});
      b.Add(Tone{0.05f, 0.45f, Midi(62), Midi(62), 0.3f, 0.02f, 0.1f, 0, 5, 0.01f, Wave::Saw});
      b.Add(Tone{0.55f, 0.7f, Midi(57), Midi(57), 0.3f, 0.02f, 0.3f, 0, 5, 0.01f, Wave::Saw});
    }},
    {"streak", 0.45f, false, [](SynthBuffer& b) {
      b.Jingle({72, 76, 79, 84}, 0.07f, 0.3f, Wave::Square);
    }},
    {"zombie_groan_1", 1.2f, false, [](SynthBuffer& b) {
      Groan(b, 95, 80, 0.1f);
    }},
    {"zombie_groan_2", 1.4f, false, [](SynthBuffer& b) {
      Groan(b, 75, 62, 0.12f);
    }},
    {"zombie_groan_3", 1.6f, false, [](SynthBuffer& b) {
      Groan(b, 110, 70, 0.25f);
    }},
    {"zombie_cry_1", 0.9f, false, [](SynthBuffer& b) {
      Cry(b, b.seconds(), 260, 110, 0.05f);
    }},
    {"zombie_cry_2", 1.1f, false, [](SynthBuffer& b) {
      Cry(b, b.seconds(), 200, 90, 0.08f);
    }},
    {"zombie_fall", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 90, 40, 0.8f, 0.002f, 0.1f, 9});
      b.Add(Noise{0, 0.2f, 0.4f, 0.002f, 0.1f, 8, 800, 200});
    }},
    {"explosion", 1.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 1.0f, 0.003f, 0.2f, 2.5f, 3000, 150});
      b.Add(Tone{0, d, 70, 30, 0.6f, 0.003f, 0.2f, 3});
    }},
    {"fuse", 1.0f, true, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.35f, 0, 0, 0, 5000, 5000, true});
      for (int i = 0; i < 12; ++i) b.Add(Noise{b.rng().Range(0.0f, d), 0.01f, 0.4f, 0.001f, 0.005f, 0, 7000, 7000, true});
    }},
    {"balloon_pop", 0.8f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, 0.12f, 0.9f, 0.0005f, 0.05f, 25, 6000, 2500});
      b.Add(Tone{0, 0.08f, 900, 300, 0.3f, 0.0005f, 0.03f, 30});
      b.Add(Noise{0.1f, d - 0.1f, 0.05f, 0.05f, 0.3f, 3, 1500, 500});
    }},
    {"coin", 0.4f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, 0.1f, Midi(83), Midi(83), 0.4f, 0.002f, 0.02f, 4, 0, 0, Wave::Square});
      b.Add(Tone{0.08f, d - 0.08f, Midi(88), Midi(88), 0.4f, 0.002f, 0.1f, 6, 0, 0, Wave::Square});
    }},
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
      b.Add(Noise{d * 0.6f, d * 0.4f, 0.3f, 0.001f, 0.05f, 20, 1500, 600});
    }},
    {"target_down", 0.35f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 300, 120, 0.4f, 0.005f, 0.05f, 8, 0, 0, Wave::Triangle});
      b.Add(Noise{d * 0.5f, d * 0.5f, 0.5f, 0.001f, 0.05f, 15, 1200, 300});
    }},
    {"obstacle_hit", 0.3f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 140, 70, 0.6f, 0.001f, 0.05f, 14});
      b.Add(Noise{0, 0.15f, 0.5f, 0.001f, 0.05f, 20, 2000, 500});
    }},
    {"obstacle_break", 0.9f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      for (int i = 0; i < 6; ++i) {
        float t = b.rng().Range(0.0f, d * 0.6f);
        b.Add(Noise{t, 0.25f, 0.5f, 0.001f, 0.1f, 10, 2500, 400});
        b.Add(Tone{t, 0.2f, b.rng().Range(150.0f, 300.0f), 80, 0.3f, 0.001f, 0.05f, 15});
      }
    }},
    {"door_open", 0.6f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 300, 520, 0.25f, 0.05f, 0.1f, 0, 22, 0.06f, Wave::Saw});
    }},
    {"door_close", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d * 0.6f, 480, 300, 0.2f, 0.03f, 0.05f, 0, 22, 0.06f, Wave::Saw});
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
      b.Add(Noise{0.4f, d - 0.4f, 0.8f, 0.002f, 0.3f, 4, 4000, 500});
    }},
    {"cannon", 1.0f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, d, 0.9f, 0.002f, 0.2f, 4, 2000, 100});
      b.Add(Tone{0, d, 60, 35, 0.7f, 0.002f, 0.2f, 4});
    }},
    {"pig_laugh", 0.8f, false, [](SynthBuffer& b) {
      for (int i = 0; i < 4; ++i) b.Add(Tone{i * 0.18f, 0.14f, 420, 300, 0.35f, 0.01f, 0.04f, 4, 30, 0.1f, Wave::Saw});
    }},
    {"pig_die", 0.7f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 900, 300, 0.4f, 0.01f, 0.2f, 1, 25, 0.08f, Wave::Saw});
    }},
    {"bull_moo", 1.4f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 110, 90, 0.5f, 0.1f, 0.3f, 0, 4, 0.03f, Wave::Saw});
      b.Add(Tone{0, d, 220, 175, 0.2f, 0.1f, 0.3f, 0, 4, 0.03f, Wave::Square});
    }},
    {"bull_step", 0.2f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 100, 50, 0.6f, 0.001f, 0.05f, 20});
      b.Add(Noise{0, 0.08f, 0.3f, 0.001f, 0.03f, 20, 900, 300});
    }},
    {"peasant_cry", 1.0f, false, [](SynthBuffer& b) {
      Cry(b, b.seconds(), 420, 220, 0.06f);
    }},
    // The player's own arrow struck a villager: a falling, buzzing "wrong".
    {"friendly_hit", 0.8f, false, [](SynthBuffer& b) {
      b.Jingle({76, 70, 64}, 0.2f, 0.35f, Wave::Square);
      b.Add(Tone{0, 0.75f, 220, 150, 0.2f, 0.01f, 0.3f, 0, 8, 0.04f, Wave::Saw});
    }},
    {"peasant_saved", 0.7f, false, [](SynthBuffer& b) {
      b.Jingle({72, 76, 79}, 0.15f, 0.3f, Wave::Triangle);
    }},
    {"princess_help", 1.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      Cry(b, 0.6f, 700, 900, 0.03f);
      b.Add(Tone{0.7f, d - 0.7f, 750, 950, 0.35f, 0.03f, 0.3f, 0.4f, 6, 0.03f, Wave::Saw});
    }},
    {"king_help", 1.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      Cry(b, 0.6f, 220, 300, 0.03f);
      b.Add(Tone{0.7f, d - 0.7f, 240, 320, 0.35f, 0.03f, 0.3f, 0.4f, 6, 0.03f, Wave::Saw});
    }},
    {"princess_cry", 3.0f, false, [](SynthBuffer& b) {
      Cry(b, b.seconds(), 950, 300, 0.04f);
    }},
    {"king_cry", 3.0f, false, [](SynthBuffer& b) {
      Cry(b, b.seconds(), 300, 90, 0.04f);
    }},
    {"kiss", 0.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Noise{0, 0.06f, 0.5f, 0.001f, 0.02f, 30, 4000, 2000});
      b.Add(Tone{0.04f, d - 0.04f, 1200, 1700, 0.15f, 0.005f, 0.2f, 6});
    }},
    {"victory", 4.0f, false, [](SynthBuffer& b) {
      b.Jingle({60, 64, 67, 72, 67, 72, 76, 79}, 0.25f, 0.3f, Wave::Square);
    }},
    {"win_star", 0.5f, false, [](SynthBuffer& b) {
      // A bright bell: a struck fifth over a quick upward glint.
      float d = b.seconds();
      b.Add(Tone{0, 0.06f, Midi(84), Midi(91), 0.25f, 0.002f, 0.02f, 10, 0, 0, Wave::Triangle});
      b.Add(Tone{0.03f, d - 0.03f, Midi(88), Midi(88), 0.35f, 0.002f, 0.15f, 5});
      b.Add(Tone{0.03f, d - 0.03f, Midi(95), Midi(95), 0.15f, 0.002f, 0.15f, 7});
    }},
    {"win_clapping", 3.0f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Clapping(d, 90);
    }},
    {"defeat", 2.5f, false, [](SynthBuffer& b) {
      float d = b.seconds();
      b.Add(Tone{0, d, 180, 120, 0.3f, 0.3f, 0.8f, 0, 3, 0.05f, Wave::Saw});
      b.Add(Tone{0, d, 240, 150, 0.2f, 0.3f, 0.8f, 0, 3.5f, 0.05f, Wave::Saw});
      b.Add(Noise{0, d, 0.15f, 0.3f, 0.8f, 0, 700, 400});
    }},
    {"crow", 1.2f, false, [](SynthBuffer& b) {
      for (int i = 0; i < 2; ++i) {
        b.Add(Tone{i * 0.5f, 0.35f, 700, 500, 0.3f, 0.01f, 0.1f, 2, 40, 0.1f, Wave::Saw});
        b.Add(Noise{i * 0.5f, 0.35f, 0.2f, 0.01f, 0.1f, 2, 3000, 1500, true});
      }
    }},
    {"music_menu", 16.0f, true, [](SynthBuffer& b) {
      b.Music({90, 57, {0, 5, 3, 4}, true, 0.5f, 0.6f, Wave::Triangle});
    }},
    {"music_level", 16.0f, true, [](SynthBuffer& b) {
      b.Music({120, 55, {0, 3, 4, 0}, true, 0.6f, 1.0f, Wave::Square});
    }},
    {"music_tension", 12.0f, true, [](SynthBuffer& b) {
      b.Music({140, 52, {0, 0, 5, 4}, true, 0.75f, 1.2f, Wave::Saw});
    }},
    {"music_gravity", 10.0f, true, [](SynthBuffer& b) {
      b.Music({96, 62, {0, 4, 5, 3}, false, 0.5f, 0.5f, Wave::Sine});
    }},
    {"music_dancer", 12.0f, true, [](SynthBuffer& b) {
      b.Music({120, 60, {0, 5, 3, 4}, false, 0.7f, 1.0f, Wave::Square});
    }},
    {"music_win", 8.0f, true, [](SynthBuffer& b) {
      b.Music({120, 60, {0, 3, 4, 0}, false, 0.6f, 0.8f, Wave::Triangle});
  
    }},
};

}  // namespace

std::span<const SoundRecipe> GameSounds::Table() { return kSounds; }

const SoundRecipe* GameSounds::Find(std::string_view name) {
  for (const SoundRecipe& r : kSounds)
    if (r.name == name) return &r;
  return nullptr;
}

AudioClipPtr GameSounds::Get(std::string_view name) {
  const SoundRecipe* recipe = Find(name);
  if (!recipe) {
    Log::Once("audio-clip:" + std::string(name), "no sound named '" + std::string(name) + "'");
    return nullptr;
  }
  return AudioSystem::Get().library().Find(*recipe);
}

}  // namespace wb
