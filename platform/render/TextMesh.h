#pragma once
// Text standing in the world (labels over obstacles, floating rewards):
// one line, centred on its object, facing the camera when billboarded.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/FontAtlas.h"

namespace wb {

class RenderWorld;

class TextMesh : public Component {
 public:
  float characterSize = 0.5f;  // line height in metres (before the object's scale)
  Color color{1, 1, 1, 1};
  bool billboard = true;       // face the camera; otherwise face the object's -Z like a sign
  // A rim drawn under the glyphs so the text reads on any background; off
  // while its alpha is 0. Its alpha follows the text's. Width: of a line height.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0.07f;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;
  std::size_t slot_ = SIZE_MAX;
  std::string text_;
  std::vector<GlyphQuad> glyphs_;  // laid out once per text change
  float width_ = 0;               // pixels of the atlas font
  bool dirty_ = true;
};

}  // namespace wb
