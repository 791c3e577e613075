/*
 * Keeps a label registered with the render world while it is enabled, and marks it dirty only when
 * its text really changes.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/RenderWorld.h"

namespace wb {

void TextMesh::Awake() { world_ = &RenderWorld::Get(); }
void TextMesh::OnEnable() { world_->Register(this); }
void TextMesh::OnDisable() { world_->Unregister(this); }

void TextMesh::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

}  // namespace wb
