#pragma once
// Appends triangles to a UiDrawList, starting a new batch only when the
// picture, the font flag or the clip rectangle changes. End() then lets a
// batch join an earlier one of the same state when nothing drawn between
// them overlaps it, so icons and texts side by side cost two draws, not ten. Takes window pixels
// with the origin at the bottom left (the UI's own convention) and writes
// the draw list's top-left convention.
#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace wb::ui {

class UiMeshBuilder {
 public:
  // `fontAtlas`: the texts' atlas, which solid colours draw from too.
  void Begin(UiDrawList* list, int width, int height, const wb::Image* fontAtlas);
  const wb::Image* fontAtlas() const { return fontAtlas_; }
  void SetPicture(const wb::Image* picture, bool fontAtlas);
  void SetClip(const UiRect* windowClip);  // null: no clip
  // uv: picture coordinates, (0, 0) the top left texel.
  std::uint32_t Vertex(Vector2 window, Vector2 uv, const Color& c);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // An axis-aligned rectangle; uvTopLeft/uvBottomRight map its corners.
  void Quad(Vector2 windowMin, Vector2 windowMax, Vector2 uvTopLeft, Vector2 uvBottomRight, const Color& c);
  // Merges batches as above; the picture on screen stays the same.
  void End();
  UiDrawList* list() const { return list_; }
  // While set, vertices move by `offset` (window pixels) and take the colour's
  // rgb, their alpha multiplied by its alpha (shadows). Null colour: off.
  void SetEffect(Vector2 offset, const Color* color, bool keepAlpha);

 private:
  void EnsureBatch();
  static bool SameState(const UiBatch& a, const UiBatch& b);
  UiDrawList* list_ = nullptr;
  const wb::Image* fontAtlas_ = nullptr;
  int height_ = 0;
  const wb::Image* picture_ = nullptr;
  bool font_ = false;
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
  bool batchOpen_ = false;
  bool effect_ = false, effectKeepsAlpha_ = true;
  Vector2 effectOffset_{0, 0};
  Color effectColor_{};
  // End()'s scratch, kept between frames.
  struct Bounds {
    float x0, y0, x1, y1;
  };
  std::vector<Bounds> bounds_;
  std::vector<int> root_, next_, tail_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

}  // namespace wb::ui
