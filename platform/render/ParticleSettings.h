#pragma once
// Configuration of a particle system: how particles are born, move and fade.
// Units: seconds, metres, metres per second; angles in degrees.
#include <cstdint>

#include "platform/Math.h"

namespace wb {

// Picture of one particle (a cell of the render world's sprite sheet).
enum class ParticleSprite { Dot, Spark, Heart };

struct ParticleSettings {
  float duration = 1;        // length of one emission cycle
  bool loop = false;         // start a new cycle when one ends
  bool playOnAwake = true;
  float startLifetime = 1;   // seconds a particle lives...
  float lifetimeRandom = 0.3f;  // ...minus up to this fraction
  float startSpeed = 3;
  float speedRandom = 0.3f;  // fraction
  float startSize = 0.3f;    // metres across
  float sizeRandom = 0.3f;   // fraction
  float endSize = 1;         // size at death, times the start size
  Color startColor{1, 1, 1, 1};
  float hueRandom = 0;       // 0..1: spread of random hue around startColor (fireworks)
  float endAlpha = 0;        // alpha at death, times the start alpha
  float gravity = 0;         // times 9.81 m/s^2 downwards
  float drag = 0;            // fraction of speed lost per second
  float emissionRate = 10;   // particles per second while playing
  int burstCount = 0;        // particles at the start of each cycle
  float shapeRadius = 0.1f;  // birth points lie in a sphere this big
  float coneAngle = 180;     // directions within this angle of the object's up; 180: all round
  int maxParticles = 200;    // storage reserved once
  ParticleSprite sprite = ParticleSprite::Dot;
  bool additive = false;     // glows (adds light) instead of covering
  std::uint32_t seed = 0;    // 0: picked by the render world; else restarts the sequence at each Play
};

}  // namespace wb
