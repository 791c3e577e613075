#pragma once
// What the UI toolkit hands the renderer each frame: triangles in window pixels
// (origin top left, y down), grouped into batches that share one picture.
// Built by the UI in the frame loop, drawn by the renderer over the 3D view.
#include <cstdint>
#include <vector>

#include "platform/Image.h"

namespace wb {

struct UiVertex {
  float x, y;  // window pixels
  float u, v;  // picture coordinates 0..1 (ignored for solid colour)
  float r, g, b, a;
};

struct UiBatch {
  const Image* picture = nullptr;  // null: solid colour
  bool isFontAtlas = false;        // picture holds glyph coverage in its alpha
  std::uint32_t firstIndex = 0;    // into indices
  std::uint32_t indexCount = 0;
  // Scissor rectangle in window pixels; width 0 means none.
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct UiDrawList {
  int width = 0, height = 0;  // window size the list was laid out for
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace wb
