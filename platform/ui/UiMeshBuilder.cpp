/*
 * Fills a draw list with vertices and indices, cutting the index stream into batches of one
 * picture, font flag and clip. The state setters only close the current batch; the next Triangle
 * opens one through EnsureBatch, so a state change with nothing drawn leaves no empty batch. End
 * regroups the indices so that batches of equal state share a draw where the drawing order
 * permits. Begin must come first, because drawing and End write through the list pointer it
 * stores.
 */
#include "platform/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace wb::ui {

void UiMeshBuilder::Begin(UiDrawList* list, int width, int height, const wb::Image* fontAtlas) {
  list_ = list;
  fontAtlas_ = fontAtlas;
  list_->Clear();
  list_->width = width;
  list_->height = height;
  height_ = height;
  picture_ = nullptr;
  font_ = false;
  clipX_ = clipY_ = clipW_ = clipH_ = 0;
  batchOpen_ = false;
  effect_ = false;
}

void UiMeshBuilder::SetPicture(const wb::Image* picture, bool fontAtlas) {
  if (picture == picture_ && fontAtlas == font_) return;
  picture_ = picture;
  font_ = fontAtlas;
  batchOpen_ = false;
}

void UiMeshBuilder::SetClip(const UiRect* clip) {
  int x = 0, y = 0, w = 0, h = 0;
  if (clip) {
    x = static_cast<int>(std::floor(clip->min.x));
    // At least one pixel, because a clip width of 0 means no scissor: an empty mask would
    // otherwise let everything through.
    w = std::max(1, static_cast<int>(std::ceil(clip->max().x)) - x);
    // Flips y and rounds outwards. With height 600 and a clip from y 100.5 to 200.2, top is
    // floor(399.8) = 399, bottom is ceil(499.5) = 500, and h is 101.
    int top = static_cast<int>(std::floor(height_ - clip->max().y));
    int bottom = static_cast<int>(std::ceil(height_ - clip->min.y));
    y = top;
    h = std::max(1, bottom - top);
  }
  if (x == clipX_ && y == clipY_ && w == clipW_ && h == clipH_) return;
  clipX_ = x, clipY_ = y, clipW_ = w, clipH_ = h;
  batchOpen_ = false;
}

void UiMeshBuilder::EnsureBatch() {
  if (batchOpen_) return;
  UiBatch b;
  b.picture = picture_;
  b.isFontAtlas = font_;
  b.firstIndex = static_cast<std::uint32_t>(list_->indices.size());
  b.clipX = clipX_, b.clipY = clipY_, b.clipW = clipW_, b.clipH = clipH_;
  list_->batches.push_back(b);
  batchOpen_ = true;
}

bool UiMeshBuilder::SameState(const UiBatch& a, const UiBatch& b) {
  return a.picture == b.picture && a.isFontAtlas == b.isFontAtlas && a.clipX == b.clipX && a.clipY == b.clipY &&
         a.clipW == b.clipW && a.clipH == b.clipH;
}

void UiMeshBuilder::End() {
  std::vector<UiBatch>& batches = list_->batches;
  const int n = static_cast<int>(batches.size());
  // With fewer than three batches there is none in between to reach across, so the list stays as
  // built.
  if (n < 3) return;
  bounds_.resize(static_cast<std::size_t>(n));
  // root_ names the batch this one joined, or -1 while it stays in place. next_ chains a group's
  // members in drawing order, and tail_ holds a root's last member so that appending needs no
  // walk.
  root_.assign(static_cast<std::size_t>(n), -1);
  next_.assign(static_cast<std::size_t>(n), -1);
  tail_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const UiBatch& b = batches[static_cast<std::size_t>(i)];
    // Starts inside out, so the first vertex sets all four sides.
    Bounds box{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
      const UiVertex& v = list_->vertices[list_->indices[k]];
      box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)};
    }
    bounds_[static_cast<std::size_t>(i)] = box;
    tail_[static_cast<std::size_t>(i)] = i;
  }
  // Strict comparisons: boxes that merely share an edge do not overlap.
  auto overlap = [](const Bounds& a, const Bounds& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
  bool merged = false;
  // Joining j moves batch i ahead of everything between them, so the walk stops at the first
  // overlap. State is tested before overlap, since i still draws after j inside the joined batch.
  // Icon, text, icon, text side by side become two batches: the second icon passes the first text
  // to reach the first icon, and the second text then joins the first.
  for (int i = 1; i < n; ++i) {
    const Bounds& mine = bounds_[static_cast<std::size_t>(i)];
    // Walk back over the batches that stay in place; joined ones draw with their root.
    for (int j = i - 1; j >= 0; --j) {
      if (root_[static_cast<std::size_t>(j)] >= 0) continue;
      Bounds& theirs = bounds_[static_cast<std::size_t>(j)];
      if (SameState(batches[static_cast<std::size_t>(j)], batches[static_cast<std::size_t>(i)])) {
        root_[static_cast<std::size_t>(i)] = j;
        next_[static_cast<std::size_t>(tail_[static_cast<std::size_t>(j)])] = i;
        tail_[static_cast<std::size_t>(j)] = i;
        // The root's box grows to cover its group, because later batches skip joined members and
        // test only the root.
        theirs = {std::min(theirs.x0, mine.x0), std::min(theirs.y0, mine.y0), std::max(theirs.x1, mine.x1),
                  std::max(theirs.y1, mine.y1)};
        merged = true;
        break;
      }
      if (overlap(theirs, mine)) break;
    }
  }
  if (!merged) return;
  indices_.clear();
  batches_.clear();
  for (int i = 0; i < n; ++i) {
    if (root_[static_cast<std::size_t>(i)] >= 0) continue;
    UiBatch out = batches[static_cast<std::size_t>(i)];
    out.firstIndex = static_cast<std::uint32_t>(indices_.size());
    // Only indices are copied, in chain order; vertices stay where they are, so the index values
    // remain valid.
    for (int m = i; m >= 0; m = next_[static_cast<std::size_t>(m)]) {
      const UiBatch& part = batches[static_cast<std::size_t>(m)];
      indices_.insert(indices_.end(), list_->indices.begin() + part.firstIndex,
                      list_->indices.begin() + part.firstIndex + part.indexCount);
    }
    out.indexCount = static_cast<std::uint32_t>(indices_.size()) - out.firstIndex;
    batches_.push_back(out);
  }
  // Swapping leaves the old buffers as scratch, so their capacity serves a later End.
  list_->indices.swap(indices_);
  list_->batches.swap(batches_);
}

void UiMeshBuilder::SetEffect(Vector2 offset, const Color* color, bool keepAlpha) {
  effect_ = color != nullptr;
  if (!effect_) return;
  effectOffset_ = offset;
  effectColor_ = *color;
  effectKeepsAlpha_ = keepAlpha;
}

std::uint32_t UiMeshBuilder::Vertex(Vector2 p, Vector2 uv, const Color& c) {
  if (effect_) {
    p += effectOffset_;
    // With effect alpha 0.5 and vertex alpha 0.8 this gives 0.4, or plain 0.5 when the vertex
    // alpha is not kept.
    float a = effectColor_.a * (effectKeepsAlpha_ ? c.a : 1.0f);
    list_->vertices.push_back(UiVertex{p.x, height_ - p.y, uv.x, uv.y, effectColor_.r, effectColor_.g, effectColor_.b, a});
    return static_cast<std::uint32_t>(list_->vertices.size() - 1);
  }
  list_->vertices.push_back(UiVertex{p.x, height_ - p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
  return static_cast<std::uint32_t>(list_->vertices.size() - 1);
}

void UiMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  EnsureBatch();
  list_->indices.push_back(a);
  list_->indices.push_back(b);
  list_->indices.push_back(c);
  list_->batches.back().indexCount += 3;
}

void UiMeshBuilder::Quad(Vector2 mn, Vector2 mx, Vector2 uvTL, Vector2 uvBR, const Color& c) {
  // Picture v grows downwards while window y grows upwards here, so the bottom corners take
  // uvBR.y.
  std::uint32_t bl = Vertex({mn.x, mn.y}, {uvTL.x, uvBR.y}, c);
  std::uint32_t br = Vertex({mx.x, mn.y}, {uvBR.x, uvBR.y}, c);
  std::uint32_t tr = Vertex({mx.x, mx.y}, {uvBR.x, uvTL.y}, c);
  std::uint32_t tl = Vertex({mn.x, mx.y}, {uvTL.x, uvTL.y}, c);
  Triangle(bl, br, tr);
  Triangle(bl, tr, tl);
}

}  // namespace wb::ui
