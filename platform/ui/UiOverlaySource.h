#pragma once
// Whatever lays out the screen-space UI offers its triangles to the renderer
// through this interface; the renderer asks once per rendered frame, after the
// 3D view is drawn. The UI toolkit's engine system implements it.
#include "platform/ui/UiDrawList.h"

namespace wb {

class UiOverlaySource {
 public:
  virtual ~UiOverlaySource() = default;
  // Lays out every active canvas for a window of width x height pixels.
  virtual const UiDrawList& BuildDrawList(int width, int height) = 0;
};

}  // namespace wb
