#pragma once
// Place of a scene object: local position, rotation and scale under an optional
// parent. World values are derived from the parent chain and cached until a
// local value up the chain changes; writing the value a transform already has
// changes nothing, so it leaves every cache below it clean.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

class GameObject;

class alignas(64) Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  Transform* root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
  }
  const Transform* root() const { return const_cast<Transform*>(this)->root(); }
  // Keeps the world placement unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Moves this to the end of its parent's children: drawn last of them in a UI.
  void SetAsLastSibling();
  // Direct child with that name, or a path "a/b/c" of child names.
  Transform* Find(std::string_view path) const;
  // The first descendant at any depth with that name (not this one).
  Transform* FindDescendant(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);

  void Translate(const Vector3& delta, bool inWorldSpace = false);
  // Turns by Euler degrees about the local axes (or the world axes).
  void Rotate(const Vector3& degrees, bool inWorldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);

  const Matrix4& localToWorldMatrix() const;
  // Cached like the world matrix (placing children reads it).
  const Matrix4& worldToLocalMatrix() const;
  // Changes whenever the world matrix is recomputed: a cache of something
  // derived from it (a renderer's world bounds) is good while it matches.
  std::uint32_t worldVersion() const {
    localToWorldMatrix();
    return version_;
  }
  // Changes whenever a transform joins, leaves or moves within the tree
  // below this one: read on a root, a cache of which bones hang under it is
  // good while it matches.
  std::uint32_t shapeVersion() const { return shapeVersion_; }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachChild(Transform* child);
  void ShapeChanged();  // this transform and every one above it

  // Laid out for the frame's walks over thousands of bones: what a world
  // matrix is made from fills the first cache line, the matrix the second.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  mutable std::uint32_t version_ = 0;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool rotationDirty_ = true;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  std::uint32_t shapeVersion_ = 0;
  std::vector<Transform*> children_;
  // Made on first ask: most transforms never place a child by world values.
  mutable std::unique_ptr<Matrix4> inverse_;
};

// Which tree a transform hangs in, remembered: it holds for a transform of
// the tree while that transform's root is still the one marked, with the same
// shape, since any change of links in a tree changes its root's shapeVersion.
// The marked root is only compared, never read: it may be gone.
struct TreeMark {
  const Transform* root = nullptr;  // null: marks no tree, never holds
  std::uint32_t shape = 0;
  static TreeMark Of(const Transform* root) { return root ? TreeMark{root, root->shapeVersion()} : TreeMark{}; }
  bool Holds(const Transform* member) const {
    const Transform* top = member->root();
    return top == root && top->shapeVersion() == shape;
  }
};

}  // namespace wb
