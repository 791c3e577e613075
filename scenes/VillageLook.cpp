/*
 * Turns a level file's look keys into a spec, and a season or time of day into the colours and
 * light that go with it. ReadVillageLook starts from the spec's defaults and replaces what the
 * file gives; its results are the inputs ColorsOf and DayLightOf expect. Those two are plain
 * tables in code that keep no state, so they can be called in any order and as often as needed.
 */
#include "scenes/VillageLook.h"

#include <array>
#include <string>

#include "platform/Log.h"

namespace wb {

namespace {

// Finds the key's word in the list and casts its position to the enum, so "dusk" at position 2
// gives TimeOfDay::Dusk. The match is exact: "Dusk" is refused. A missing key gives the fallback
// silently, while an unknown word or a value that is not a string also logs a warning. The
// fallback must itself be a position in the list, since the warning prints its word.
template <class E, std::size_t N>
E Word(const Json& j, const char* key, const std::array<const char*, N>& words, E fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_string()) {
    const std::string w = it->get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (w == words[i]) return static_cast<E>(i);
  }
  std::string list;
  for (const char* w : words) list += (list.empty() ? "" : ", ") + std::string(w);
  Log::Warn("level layout: {} {} is not one of {}; keeping {}", key, it->dump(), list, words[static_cast<std::size_t>(fallback)]);
  return fallback;
}

// Both lists must keep the order of their enums, Season and TimeOfDay, because Word casts the
// position directly.
constexpr std::array<const char*, 4> kSeasons{"spring", "summer", "autumn", "winter"};
constexpr std::array<const char*, 4> kTimes{"morning", "day", "dusk", "night"};

}  // namespace

VillageLookSpec ReadVillageLook(const Json& level) {
  const VillageLookSpec d;
  VillageLookSpec out;
  // A level that is not an object gets the defaults with no log line.
  if (!level.is_object()) return out;
  out.season = Word(level, "season", kSeasons, d.season);
  out.timeOfDay = Word(level, "timeOfDay", kTimes, d.timeOfDay);
  out.clouds = JsonText::Clamped<float>(level, "clouds", 0.0f, 1.0f, d.clouds, "level layout");
  out.propSeed = JsonText::Clamped<std::uint32_t>(level, "propSeed", 0u, 1000000u, d.propSeed, "level layout");
  return out;
}

// The values are given by position, in the order SeasonColors declares its fields. Reordering
// fields of the same type there would still compile and silently swap colours.
SeasonColors ColorsOf(Season season) {
  switch (season) {
    case Season::Spring:
      return {{0.50f, 0.76f, 0.34f, 1}, {0.40f, 0.66f, 0.30f, 1}, {0.42f, 0.66f, 0.34f, 1}, {0.58f, 0.46f, 0.32f, 1},
              {0.80f, 0.70f, 0.50f, 1}, {0.46f, 0.74f, 0.36f, 1}, {0.30f, 0.58f, 0.30f, 1}, {1, 1, 1, 1},
              {{1, 0.62f, 0.75f, 1}, {1, 0.95f, 0.5f, 1}, {0.85f, 0.8f, 1, 1}}, 1.6f, false};
    case Season::Summer:
      return {{0.47f, 0.70f, 0.32f, 1}, {0.38f, 0.60f, 0.27f, 1}, {0.40f, 0.60f, 0.30f, 1}, {0.55f, 0.43f, 0.30f, 1},
              {0.78f, 0.68f, 0.48f, 1}, {0.34f, 0.62f, 0.30f, 1}, {0.22f, 0.48f, 0.28f, 1}, {1, 1, 1, 1},
              {{1, 0.85f, 0.35f, 1}, {1, 1, 1, 1}, {0.75f, 0.55f, 1, 1}}, 0.6f, false};
    case Season::Autumn:
      return {{0.62f, 0.62f, 0.32f, 1}, {0.54f, 0.52f, 0.28f, 1}, {0.56f, 0.52f, 0.30f, 1}, {0.52f, 0.38f, 0.26f, 1},
              {0.74f, 0.62f, 0.44f, 1}, {0.88f, 0.50f, 0.18f, 1}, {0.72f, 0.28f, 0.16f, 1}, {1, 0.96f, 0.92f, 1},
              {{0.95f, 0.6f, 0.2f, 1}, {0.85f, 0.3f, 0.2f, 1}, {0.95f, 0.85f, 0.4f, 1}}, 0.25f, false};
    case Season::Winter:
      return {{0.90f, 0.93f, 0.97f, 1}, {0.82f, 0.86f, 0.92f, 1}, {0.86f, 0.90f, 0.95f, 1}, {0.62f, 0.58f, 0.56f, 1},
              {0.70f, 0.66f, 0.62f, 1}, {0.86f, 0.90f, 0.95f, 1}, {0.20f, 0.40f, 0.30f, 1}, {0.97f, 0.98f, 1, 1},
              {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 0, true};
  }
  // Reached only by a value outside the enum; it then looks like summer.
  return ColorsOf(Season::Summer);
}

// The cloud cover is passed on as given, so the caller keeps it in 0..1. Fields that a case leaves
// out keep the defaults of RenderSettings, such as the stars, which only night sets.
DayLight DayLightOf(TimeOfDay time, float clouds) {
  DayLight d{};
  RenderSettings& s = d.settings;
  s.cloudCover = clouds;
  s.shadowDistance = 80;
  switch (time) {
    case TimeOfDay::Morning:
      s.skyTop = {0.42f, 0.62f, 0.90f, 1};
      s.skyHorizon = {0.98f, 0.86f, 0.78f, 1};
      s.skyBottom = {0.80f, 0.76f, 0.74f, 1};
      s.ambientSky = {0.55f, 0.56f, 0.64f, 1};
      s.ambientGround = {0.36f, 0.32f, 0.30f, 1};
      s.fogColor = {0.94f, 0.86f, 0.80f, 1};
      s.fogStart = 25;
      s.fogEnd = 190;
      s.cloudColor = {1.0f, 0.92f, 0.88f, 1};
      d.sunEuler = {28, -55, 0};
      d.sunColor = {1.0f, 0.90f, 0.78f, 1};
      d.sunIntensity = 0.85f;
      d.torchGlow = 1;
      break;
    case TimeOfDay::Day:
      // Day keeps the default sky, ambient light and cloud colour, and takes its fog from that
      // default horizon so the far ground fades into the sky. Changing those defaults therefore
      // changes every day level.
      s.fogColor = s.skyHorizon;
      s.fogStart = 45;
      s.fogEnd = 230;
      d.sunEuler = {50, -30, 0};
      d.sunColor = {1.0f, 0.96f, 0.88f, 1};
      d.sunIntensity = 0.8f;
      d.torchGlow = 1;
      break;
    case TimeOfDay::Dusk:
      s.skyTop = {0.30f, 0.32f, 0.58f, 1};
      s.skyHorizon = {0.98f, 0.62f, 0.42f, 1};
      s.skyBottom = {0.52f, 0.40f, 0.44f, 1};
      s.ambientSky = {0.50f, 0.44f, 0.58f, 1};
      s.ambientGround = {0.34f, 0.26f, 0.26f, 1};
      s.fogColor = {0.90f, 0.60f, 0.50f, 1};
      s.fogStart = 30;
      s.fogEnd = 200;
      s.cloudColor = {1.0f, 0.70f, 0.58f, 1};
      // The first angle is the sun's tilt: 16 degrees here against 50 by day gives a low sun and
      // long shadows.
      d.sunEuler = {16, 35, 0};
      d.sunColor = {1.0f, 0.68f, 0.42f, 1};
      d.sunIntensity = 0.85f;
      d.torchGlow = 1.6f;
      break;
    case TimeOfDay::Night:
      // Moonlit, and kept bright enough to aim by.
      s.skyTop = {0.05f, 0.08f, 0.20f, 1};
      s.skyHorizon = {0.22f, 0.28f, 0.46f, 1};
      s.skyBottom = {0.12f, 0.14f, 0.22f, 1};
      s.ambientSky = {0.42f, 0.48f, 0.70f, 1};
      s.ambientGround = {0.24f, 0.24f, 0.32f, 1};
      s.fogColor = {0.20f, 0.25f, 0.42f, 1};
      s.fogStart = 30;
      s.fogEnd = 170;
      s.cloudColor = {0.40f, 0.44f, 0.60f, 1};
      s.stars = 0.9f;
      d.sunEuler = {42, 20, 0};
      d.sunColor = {0.62f, 0.72f, 1.0f, 1};
      d.sunIntensity = 0.55f;
      // The torches glow more as the light goes: 1 in the morning and by day, 1.6 at dusk, 2.4
      // here.
      d.torchGlow = 2.4f;
      break;
  }
  return d;
}

}  // namespace wb
