#include "platform/render/HeadlessRenderBackend.h"

#include <algorithm>
#include <cstring>

namespace wb {

int HeadlessRenderBackend::CountDrawCalls(const RenderView& view) {
  int calls = view.clear == CameraClear::Sky ? 1 : 0;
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
}

void HeadlessRenderBackend::DrawOverlay(const UiDrawList& list) {
  for (const auto& b : list.batches) drawCalls_ += b.indexCount > 0 ? 1 : 0;
}

}  // namespace wb
