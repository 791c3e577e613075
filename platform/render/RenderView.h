#pragma once
// What one camera draws in one frame, as plain data: instanced mesh batches
// and camera-facing sprite triangles (particles, trails, lines, world text).
// Built by the render world, read by a backend.
#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace wb {

struct InstanceData {
  Matrix4 model{1.0f};
  Vector4 color{1.0f};  // material colour x renderer tint, alpha = opacity
  // x: first row of this instance's joints in the view's joint rows, for a
  // skinned mesh (-1 for a rigid one); y: the parts it shows (MeshRenderer::parts,
  // the low MeshSkin::kMaxParts bits, exact in a float).
  Vector4 skin{-1.0f, 0.0f, 0.0f, 0.0f};
};

// Every visible renderer that shares a mesh, a material and shadow casting.
struct DrawBatch {
  MeshPtr mesh;
  MaterialPtr material;
  bool castShadows = true;
  std::vector<InstanceData> instances;
  int lastUsedFrame = 0;
};

struct SpriteVertex {
  Vector3 position;
  Vector2 uv;
  Vector4 color;
};

struct SpriteBatch {
  const Image* picture = nullptr;  // rgb white, coverage in alpha
  bool additive = false;
  std::uint32_t firstIndex = 0, indexCount = 0;
};

struct SunLight {
  bool present = false;
  Vector3 direction{0.0f, -1.0f, 0.0f};  // towards which the light travels
  Vector3 color{1.0f};                   // times intensity
  bool shadows = false;
  float shadowStrength = 0.5f;
  Matrix4 viewProjection{1.0f};  // world to the shadow map's clip space
};

struct RenderView {
  Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vector3 cameraPosition{0.0f};
  CameraClear clear = CameraClear::Sky;
  Color background;
  Image* target = nullptr;  // null: the window
  int width = 0, height = 0;  // pixels drawn
  RenderSettings settings;
  SunLight sun;
  std::vector<const DrawBatch*> opaque, transparent;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<std::uint32_t> spriteIndices;
  std::vector<SpriteBatch> spriteBatches;
  // Skinned instances' joint matrices, world space, three rows each (the top
  // three rows of the 4 x 4 matrix that takes a vertex from the mesh to the world).
  std::vector<Vector4> jointRows;

  void Clear() {
    jointRows.clear();
    opaque.clear();
    transparent.clear();
    spriteVertices.clear();
    spriteIndices.clear();
    spriteBatches.clear();
  }
};

// Counters of the last rendered frame (all cameras and the UI).
struct RenderStats {
  int views = 0;
  int drawCalls = 0;
  int batches = 0;
  int instances = 0;
  int culled = 0;
  int triangles = 0;
  int particles = 0;
  int uiBatches = 0;
};

}  // namespace wb
