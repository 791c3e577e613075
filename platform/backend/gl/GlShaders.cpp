/*
 * Holds the GLSL sources of the renderer's programs as strings and turns them into linked GL
 * programs. The two mesh vertex shaders call functions they do not define; BuildPrograms has
 * BeforeMain splice in the shared skinning text before handing the result to Link, which compiles
 * both stages through Compile. The other shaders are complete as written. A failure at any stage
 * is logged and comes back as id 0, and BuildPrograms folds those ids into one bool. Attribute
 * locations and the 1024-texel row width are written out as numbers in the GLSL, so they must be
 * changed together with the constants in GlShaders.h.
 */
#include "platform/backend/gl/GlShaders.h"

#include <initializer_list>
#include <string>

#include "platform/Log.h"

namespace wb::gl {

namespace {

// InstanceMatrix, InstanceColor, PartHidden and kHidden come from the pieces BeforeMain inserts,
// so this text does not compile alone. The inverse transpose keeps normals perpendicular to their
// surface when an instance is scaled unevenly; their length is put right in the fragment shader.
constexpr const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 m = InstanceMatrix();
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = inverse(transpose(mat3(m))) * aNormal;
  vColor = InstanceColor();
  vLight = uLightViewProj * w;
  gl_Position = PartHidden() ? kHidden : uViewProj * w;
}
)";

// uSunDir points the way the light travels, hence the minus sign in the diffuse term. That term
// gives 0.2 to a face side-on to the sun and reaches 0 only at a dot product of -0.25. Points
// outside the shadow map count as sunlit, and inside it nine comparisons are averaged, with a bias
// growing from 0.0015 face-on to 0.0035 at grazing angles. Full shadow still leaves 1 -
// uShadowStrength of the sun and all the ambient light. A detail texel of 0.5 leaves the colour as
// it is. Unlit surfaces return early, without fog.
constexpr const char* kLitFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
uniform sampler2D uDetail;
uniform int uUseDetail;
uniform vec2 uDetailParams;  // repeats a metre, strength
out vec4 fragColor;

// The material's grey picture, projected along the face's main axis.
vec3 Detailed(vec3 base, vec3 n) {
  if (uUseDetail == 0) return base;
  vec3 a = abs(n);
  vec2 uv = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  float g = texture(uDetail, uv * uDetailParams.x).r;
  return base * max(1.0 + (g - 0.5) * 2.0 * uDetailParams.y, 0.0);
}

// Eases in and out between start and end, so the far ground melts softly.
float FogAmount(float dist) {
  float t = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  return uFog.z * t * t * (3.0 - 2.0 * t);
}

float Sunlit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - abs(dot(n, uSunDir)));
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.2, p.z - bias));
  return sum / 9.0;
}

void main() {
  vec3 base = vColor.rgb;
  if (uUnlit == 1) {
    fragColor = vec4(base + uEmission, vColor.a);
    return;
  }
  vec3 n = normalize(vNormal);
  base = Detailed(base, n);
  // Wrapped diffuse keeps the side away from the sun from going flat.
  float ndl = clamp(dot(n, -uSunDir) * 0.8 + 0.2, 0.0, 1.0);
  float lit = mix(1.0 - uShadowStrength, 1.0, Sunlit(n));
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = base * (ambient + uSunColor * ndl * lit) + uEmission;
  float fog = FogAmount(distance(vWorld, uEye));
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Uses the same InstanceMatrix and PartHidden as the lit program, so a skinned figure's shadow
// follows its pose and hidden parts cast none.
constexpr const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = PartHidden() ? kHidden : uLightViewProj * InstanceMatrix() * vec4(aPos, 1.0); }
)";

// Skinning, put before main() of both mesh programs. A skinned instance's
// matrix is the weighted sum of its joints' matrices (already in world
// space), read from the joint picture; its tint falls on the clothing only
// (vertex alpha 0), the rest keeps the vertex colour.
constexpr const char* kSkinMatrixGlsl = R"(
layout(location = 8) in vec4 iSkin;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
layout(location = 13) in float aPart;
uniform int uSkinned;
// A part the instance does not show: its triangles collapse beyond the far plane.
const vec4 kHidden = vec4(0.0, 0.0, 2.0, 1.0);
bool PartHidden() {
  if (uSkinned == 0 || aPart < 0.5) return false;
  return ((int(iSkin.y + 0.5) >> (int(aPart + 0.5) - 1)) & 1) == 0;
}
uniform sampler2D uJoints;
vec4 JointRow(int row) { return texelFetch(uJoints, ivec2(row % 1024, row / 1024), 0); }
mat4 JointMatrix(float joint) {
  int row = int(iSkin.x + 0.5) + int(joint + 0.5) * 3;
  return transpose(mat4(JointRow(row), JointRow(row + 1), JointRow(row + 2), vec4(0.0, 0.0, 0.0, 1.0)));
}
mat4 InstanceMatrix() {
  if (uSkinned == 0) return mat4(iM0, iM1, iM2, iM3);
  mat4 s = JointMatrix(aJoints.x) * aWeights.x;
  if (aWeights.y > 0.0) s += JointMatrix(aJoints.y) * aWeights.y;
  if (aWeights.z > 0.0) s += JointMatrix(aJoints.z) * aWeights.z;
  if (aWeights.w > 0.0) s += JointMatrix(aJoints.w) * aWeights.w;
  return s;
}
)";

// Kept apart from the matrix piece because it reads aColor and iColor, which the depth shader does
// not declare. For a skinned mesh the vertex alpha is a tint mask, so the output alpha comes from
// the instance alone.
constexpr const char* kSkinColorGlsl = R"(
vec4 InstanceColor() {
  if (uSkinned == 0) return aColor * iColor;
  return vec4(aColor.rgb * mix(iColor.rgb, vec3(1.0), aColor.a), iColor.a);
}
)";

// A mesh program's vertex source with the given pieces put before its main().
std::string BeforeMain(const char* source, std::initializer_list<const char*> pieces) {
  std::string s(source);
  std::string add;
  for (const char* p : pieces) add += p;
  // The pieces cannot go at the front, since #version has to come first, and they use inputs
  // declared above main(), such as iM0. GLSL also wants functions declared before their use, so
  // they go right before main(). The search needs this exact spelling in the source.
  std::size_t at = s.find("void main()");
  s.insert(at == std::string::npos ? s.size() : at, add);
  return s;
}

// Writes no colour; the depth pass needs just the depth that rasterisation itself produces.
constexpr const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// Makes one triangle that covers the whole screen without any vertex buffer. Vertex ids 0, 1 and 2
// give (-1,-1), (3,-1) and (-1,3), and clipping cuts it down to the window.
constexpr const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel is carried back to the far plane and the direction from the eye picks the colour.
// Stars are added before the clouds so that clouds cover them. Adding 0.12 to dir.y keeps the
// cloud coordinates finite at the horizon. With a cover of 0.5, noise below 0.5 stays clear sky
// and noise above 0.85 is full cloud.
constexpr const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec4 uClouds;  // cover, drift x, drift z, stars
uniform vec3 uCloudColor;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float ValueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
float CloudNoise(vec2 p) {
  float sum = 0.0, amp = 0.5;
  for (int i = 0; i < 5; ++i) {
    sum += amp * ValueNoise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    amp *= 0.5;
  }
  return sum;
}

// A layer of puffy clouds overhead, thinning towards the horizon, and stars
// where the sky is dark.
vec3 SkyLayers(vec3 color, vec3 dir) {
  if (dir.y <= 0.0) return color;
  if (uClouds.w > 0.0) {
    vec3 q = floor(dir * 260.0);
    float star = step(0.9985, Hash(q.xy + q.z * 17.31)) * smoothstep(0.05, 0.35, dir.y);
    color += vec3(star * uClouds.w);
  }
  if (uClouds.x <= 0.0) return color;
  vec2 p = dir.xz / (dir.y + 0.12) * 0.9 + uClouds.yz;
  float n = CloudNoise(p);
  float cover = smoothstep(1.0 - uClouds.x, 1.15 - uClouds.x * 0.6, n) * smoothstep(0.0, 0.18, dir.y);
  float lit = smoothstep(0.25, 0.8, CloudNoise(p * 1.6 + vec2(-0.4, 0.3)));
  vec3 cloud = uCloudColor * mix(0.72, 1.05, lit);
  return mix(color, cloud, cover * 0.92);
}

void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float h = dir.y;
  vec3 color = h > 0.0 ? mix(uHorizon, uTop, pow(h, 0.55)) : mix(uHorizon, uBottom, pow(-h, 0.4));
  float sun = max(dot(dir, -uSunDir), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 0.9 + pow(sun, 12.0) * 0.12);
  color = SkyLayers(color, dir);
  fragColor = vec4(color, 1.0);
}
)";

// Positions arrive already in world space, so there is no instance matrix here.
constexpr const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kSpriteFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Maps window pixels, y downwards, to clip space, y upwards: on a 1280 by 720 screen (0,0) becomes
// (-1,1) and (1280,720) becomes (1,-1).
constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// In coverage mode the colour comes from the vertex alone and the texture's alpha only scales its
// opacity.
constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;  // font atlas: the picture's alpha is glyph coverage
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

// Returns 0 on failure, after logging; otherwise the caller owns the shader and has to delete it.
GLuint Compile(GLenum type, const char* source, const char* name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("shader {} does not compile: {}", name, log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, const char* name) {
  // Both stages are compiled before either is checked, so errors in both reach the log in one run.
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
  // here serves both outcomes of the link.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("program {} does not link: {}", name, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

// All the programs are tried before the result is judged, so one run logs every failure. On false,
// `out` may still hold the ones that linked, which DeletePrograms can free.
bool BuildPrograms(Programs& out) {
  const std::string litVs = BeforeMain(kLitVs, {kSkinMatrixGlsl, kSkinColorGlsl});
  const std::string depthVs = BeforeMain(kDepthVs, {kSkinMatrixGlsl});
  out.lit = Link(litVs.c_str(), kLitFs, "lit");
  out.depth = Link(depthVs.c_str(), kDepthFs, "depth");
  out.sky = Link(kSkyVs, kSkyFs, "sky");
  out.sprite = Link(kSpriteVs, kSpriteFs, "sprite");
  out.ui = Link(kUiVs, kUiFs, "ui");
  return out.lit && out.depth && out.sky && out.sprite && out.ui;
}

void DeletePrograms(Programs& p) {
  for (GLuint id : {p.lit, p.depth, p.sky, p.sprite, p.ui})
    if (id) glDeleteProgram(id);
  // Zeroing the ids makes a second call harmless.
  p = Programs{};
}

}  // namespace wb::gl
