#pragma once
// Where a render world's views end up: the GPU (platform/backend/gl) or
// nowhere but the counters (headless). One frame: BeginFrame, any number of
// DrawView (target pictures first), DrawOverlay, EndFrame.
#include "platform/Image.h"
#include "platform/render/RenderView.h"
#include "platform/ui/UiDrawList.h"

namespace wb {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool headless() const = 0;
  // Size of the window's drawing surface in pixels.
  virtual void BeginFrame(int framebufferWidth, int framebufferHeight) = 0;
  virtual void DrawView(const RenderView& view) = 0;
  virtual void DrawOverlay(const UiDrawList& list) = 0;
  virtual void EndFrame() = 0;
  // Copies the last finished window frame (top row first); false if none.
  virtual bool ReadFrame(Image& out) = 0;
  // Draw calls issued since BeginFrame.
  virtual int drawCalls() const = 0;
};

}  // namespace wb
