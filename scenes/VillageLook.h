#pragma once
// How a level's village looks, from its file: the season (ground, leaves,
// roofs), the time of day (sky, sun, fog, torches), how cloudy it is, and the
// seed that scatters its trees and props. In the file: "season" one of
// "spring", "summer", "autumn", "winter"; "timeOfDay" one of "morning", "day",
// "dusk", "night"; "clouds" 0..1; "propSeed" 0..1000000. A word not in its list
// keeps the default with one log line.
#include <cstdint>
#include <string_view>

#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/render/RenderSettings.h"

namespace wb {

enum class Season { Spring, Summer, Autumn, Winter };
enum class TimeOfDay { Morning, Day, Dusk, Night };

struct VillageLookSpec {
  Season season = Season::Summer;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  float clouds = 0.45f;
  std::uint32_t propSeed = 1;
};

// Reads the look's keys from a level file's top level (each optional).
VillageLookSpec ReadVillageLook(const Json& level);

// The colours a season paints the village in.
struct SeasonColors {
  Color grass, grassDark, hill, dirt, path;
  Color leaf, leafDark;
  Color roofTint;    // multiplies the roofs' own colours (white under snow)
  Color flower[3];
  float flowers;     // flowers per 100 m2 of open field
  bool snow;
};
SeasonColors ColorsOf(Season season);

// The sky, ambient light and fog of a time of day, and its sun.
struct DayLight {
  RenderSettings settings;
  Vector3 sunEuler;     // the sun object's turn, degrees
  Color sunColor;
  float sunIntensity;
  float torchGlow;      // how much the torch flames light up (1 by day)
};
DayLight DayLightOf(TimeOfDay time, float clouds);

}  // namespace wb
