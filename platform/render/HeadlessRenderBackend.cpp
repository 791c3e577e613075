#include "platform/render/HeadlessRenderBackend.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace wb {

int HeadlessRenderBackend::CountDrawCalls(const RenderView& view) {
  int calls = view.clear == CameraClear::Sky ? 1 : 0;
  // Shadow casters are drawn twice: with sky, three opaque batches of which two cast, and one
  // transparent batch, the count is 1 + 2 + 3 + 1 = 7.
  if (view.sun.present && view.sun.shadows)
    for (const DrawBatch* b : view.opaque) calls += b->castShadows ? 1 : 0;
  calls += static_cast<int>(view.opaque.size() + view.transparent.size() + view.spriteBatches.size());
  return calls;
}

void HeadlessRenderBackend::DrawView(const RenderView& view) {
  drawCalls_ += CountDrawCalls(view);
  if (!view.target || view.target->empty()) return;
  Image& img = *view.target;
  const Color& c = view.clear == CameraClear::Sky ? view.settings.skyHorizon : view.background;
  auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), 255};
  if (StillFilled(img, px)) return;
  // One pixel, then the filled part copied onto the rest, doubling: a
  // byte-wise copy was a tenth of a level frame.
  const std::size_t total = img.rgba.size() / 4 * 4;
  std::uint8_t* out = img.rgba.data();
  if (total > 0) std::memcpy(out, px, 4);
  for (std::size_t filled = 4; filled < total;) {
    const std::size_t n = std::min(filled, total - filled);
    std::memcpy(out + filled, out, n);
    filled += n;
  }
  img.Touch();
  Remember(img, px);
}

// Whoever changes a picture touches it; a picture made anew at the same
// address would also need this version, this size and the fill at both ends.
bool HeadlessRenderBackend::StillFilled(const Image& img, const std::uint8_t px[4]) const {
  const std::size_t n = img.rgba.size();
  if (n < 4 || std::memcmp(img.rgba.data(), px, 4) != 0 || std::memcmp(img.rgba.data() + n / 4 * 4 - 4, px, 4) != 0)
    return false;
  for (const Fill& f : fills_)
    if (f.image == &img && f.version == img.version && f.size == n && std::memcmp(f.pixel, px, 4) == 0) return true;
  return false;
}

void HeadlessRenderBackend::Remember(const Image& img, const std::uint8_t px[4]) {
  Fill* slot = &fills_[nextFill_];
  for (Fill& f : fills_)
    if (f.image == &img) slot = &f;
  if (slot == &fills_[nextFill_]) nextFill_ = (nextFill_ + 1) % std::size(fills_);
  *slot = {&img, img.version, img.rgba.size(), {px[0], px[1], px[2], px[3]}};
}

void HeadlessRenderBackend::DrawOverlay(const UiDrawList& list) {
  for (const auto& b : list.batches) drawCalls_ += b.indexCount > 0 ? 1 : 0;
}

}  // namespace wb
