#pragma once
// The renderer's GLSL 3.30 programs (also valid as GLSL ES 3.00 with the
// version line swapped) and the helpers that build them.
#include <epoxy/gl.h>

namespace wb::gl {

// Attribute slots shared by the mesh programs: vertex data, then the
// per-instance matrix (four columns), colour and skin, then a skinned mesh's
// joints and weights.
enum Attrib : GLuint {
  kPosition = 0, kNormal = 1, kColor = 2, kInstanceModel = 3, kInstanceColor = 7, kInstanceSkin = 8,
  kJoints = 11, kWeights = 12, kPart = 13
};
// Texture units of the mesh programs.
// Each sampler its own unit: a textured batch drawn before a skinned one must
// not leave its picture where the joints are read.
enum Unit : GLint { kShadowUnit = 0, kDetailUnit = 1, kJointUnit = 2 };
// Width in texels of the joint picture (a skinned instance's matrices, three rows each).
inline constexpr int kJointTextureWidth = 1024;
enum SpriteAttrib : GLuint { kSpritePosition = 0, kSpriteUv = 1, kSpriteColor = 2 };

struct Programs {
  GLuint lit = 0;     // sun, hemisphere ambient, shadow map, fog
  GLuint depth = 0;   // shadow map pass
  GLuint sky = 0;     // full-screen gradient
  GLuint sprite = 0;  // particles, ribbons, world text
  GLuint ui = 0;      // overlay in window pixels
};

// Compiles and links every program; false (with the log written) on failure.
bool BuildPrograms(Programs& out);
void DeletePrograms(Programs& p);

}  // namespace wb::gl
