/*
 * Builds a clip by comparing the name with each known motion in turn, using hard-coded keys of
 * time and value. The board, window, coin and shine motions go through one helper for rotation and
 * scale; the flip fills its clip by hand because it also needs position keys. An unmatched name
 * falls through to a null pointer, so callers must test the result.
 */
#include "fx/MotionLibrary.h"

#include <string>

#include "platform/Log.h"

namespace wb {

namespace {
// An empty list leaves that channel without keys.
AnimationClipPtr Clip(std::string_view name, float length, std::vector<Keyframe3> rotation,
                      std::vector<Keyframe3> scale) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::string(name);
  c->length = length;
  c->wrap = WrapMode::Once;
  c->rotation = std::move(rotation);
  c->scale = std::move(scale);
  return c;
}
Vector3 S(float s) { return Vector3(s); }
}  // namespace

AnimationClipPtr MotionLibrary::Make(std::string_view name) {
  if (name == "target_up") return Clip(name, 0.4f, {{0, {90, 0, 0}}, {0.4f, {0, 0, 0}}}, {});
  if (name == "target_down") return Clip(name, 0.4f, {{0, {0, 0, 0}}, {0.4f, {90, 0, 0}}}, {});
  // The pause routine waits for a scale of exactly one, so the last key is 1.
  if (name == "WindowsHolderPopUp") return Clip(name, 0.3f, {}, {{0, S(0)}, {0.2f, S(1.08f)}, {0.3f, S(1)}});
  if (name == "GetCoin") return Clip(name, 0.25f, {}, {{0, S(1)}, {0.1f, S(1.35f)}, {0.25f, S(1)}});
  if (name == "ShineOther") return Clip(name, 0.6f, {}, {{0, S(0)}, {0.3f, S(1.2f)}, {0.6f, S(0)}});
  if (name == "BackFlip") {
    // Up and back over the head, landing two metres behind.
    auto c = std::make_shared<AnimationClip>();
    c->name = "BackFlip";
    c->length = 0.8f;
    c->rotation = {{0, {0, 0, 0}}, {0.4f, {-180, 0, 0}}, {0.8f, {-360, 0, 0}}};
    // The height peaks at 1.8 halfway, when the body is upside down at -180; at the end -360
    // matches the starting pose, but z stays at -2.
    c->position = {{0, {0, 0, 0}}, {0.4f, {0, 1.8f, -1}}, {0.8f, {0, 0, -2}}};
    return c;
  }
  Log::Once("motion-unknown:" + std::string(name), "no procedural motion named '" + std::string(name) + "'");
  return nullptr;
}

}  // namespace wb
