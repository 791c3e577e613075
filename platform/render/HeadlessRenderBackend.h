#pragma once
// Draws nothing: counts the calls the GPU backend would issue for the same
// views (sky, shadow pass, batches, sprite batches, UI batches), so tests and
// benchmarks see the real batching. Target pictures are filled with the
// camera's background so thumbnails are never garbage (once: a picture still
// as this backend left it is not filled again).
#include <cstddef>
#include <cstdint>

#include "platform/render/RenderBackend.h"

namespace wb {

class HeadlessRenderBackend : public RenderBackend {
 public:
  bool headless() const override { return true; }
  void BeginFrame(int, int) override { drawCalls_ = 0; }
  void DrawView(const RenderView& view) override;
  void DrawOverlay(const UiDrawList& list) override;
  void EndFrame() override {}
  bool ReadFrame(Image&) override { return false; }
  int drawCalls() const override { return drawCalls_; }

  // Draw calls one view costs, as the GPU backend issues them.
  static int CountDrawCalls(const RenderView& view);

 private:
  // The last pictures filled, as they were left.
  struct Fill {
    const Image* image = nullptr;
    std::uint32_t version = 0;
    std::size_t size = 0;
    std::uint8_t pixel[4] = {};
  };
  bool StillFilled(const Image& img, const std::uint8_t px[4]) const;
  void Remember(const Image& img, const std::uint8_t px[4]);

  int drawCalls_ = 0;
  Fill fills_[4];
  std::size_t nextFill_ = 0;
};

}  // namespace wb
