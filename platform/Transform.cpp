/*
 * Keeps scene objects in a tree and turns their local placement into world values. Writes in world
 * terms are converted through the parent into local position and rotation, and a changed local
 * value marks the transform and its descendants dirty. Nothing is recomputed then: the next read
 * of a matrix or rotation pulls clean values down from the ancestors first. Changes of parent also
 * raise a shape counter on both affected chains up to their roots.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"

namespace wb {


void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The IsChildOf test refuses a parent from this transform's own subtree, which would close a
  // loop and make the upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values are read before the links change, since afterwards they would be derived from the
  // new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ShapeChanged();
  if (worldPositionStays) {
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    // Undoes the parent's scale per axis: world 2 under parent -4 gives 2 / 4 * -1 = -0.5, and
    // -0.5 * -4 is 2 again. The floor avoids dividing by zero; on an axis where the parent's scale
    // is 0, sign makes the local scale 0.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    // Needed even though the setters below mark too: they return early when the local value
    // happens to be unchanged, yet the world matrix still hangs on the old parent.
    MarkDirty();
    SetPositionAndRotation(worldPos, worldRot);
  } else {
    MarkDirty();
  }
  owner_->OnParentChanged();
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::vector<Transform*>& c = parent_->children_;
  auto it = std::find(c.begin(), c.end(), this);
  // Rotating keeps the others in order: moving B in A B C D gives A C D B.
  if (it != c.end()) std::rotate(it, it + 1, c.end());
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  // Covers the chain being left; SetParent raises the new one after relinking. The child's own
  // parent_ is left for the caller to change.
  ShapeChanged();
}

void Transform::ShapeChanged() {
  for (Transform* t = this; t; t = t->parent_) ++t->shapeVersion_;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  std::string_view head = path, rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (rest.empty()) return c;
    // A failed branch doesn't end the search: with two children named "a", "a/b" is still found
    // under the second if the first has no "b".
    if (Transform* found = c->Find(rest)) return found;
  }
  return nullptr;
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name) return c;
    // Depth first, so a match deep under an early child wins over a later direct child.
    if (Transform* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// A clean transform has clean ancestors (reading it computes them), so a dirty
// one has dirty descendants and the walk can stop there.
void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

namespace {

// T * R * S written out: the rotation's columns scaled, the position as the
// last column. The same numbers the three matrix products give, without them.
void Compose(const Vector3& p, const Quaternion& q, const Vector3& s, Matrix4& out) {
  const glm::mat3 r = glm::mat3_cast(q);
  out[0] = Vector4(r[0] * s.x, 0.0f);
  out[1] = Vector4(r[1] * s.y, 0.0f);
  out[2] = Vector4(r[2] * s.z, 0.0f);
  out[3] = Vector4(p, 1.0f);
}

// parent * local for affine matrices, summed in the order of the full
// product (the terms it drops are zeros), so results match it.
void ComposeUnder(const Matrix4& a, const Vector3& p, const Quaternion& q, const Vector3& s, Matrix4& out) {
  const glm::mat3 r = glm::mat3_cast(q);
  for (int j = 0; j < 3; ++j) {
    const Vector3 c = r[j] * s[j];
    out[j] = a[0] * c.x + a[1] * c.y + a[2] * c.z;
  }
  // Only the position column adds a[3]: the axis columns are directions, which the parent's
  // translation must not move.
  out[3] = a[0] * p.x + a[1] * p.y + a[2] * p.z + a[3];
}

}  // namespace

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    if (parent_) ComposeUnder(parent_->localToWorldMatrix(), localPosition_, localRotation_, localScale_, world_);
    else Compose(localPosition_, localRotation_, localScale_, world_);
    dirty_ = false;
    // Both are derived from the matrix's inputs, so they go stale with it but are recomputed only
    // if asked for.
    inverseDirty_ = rotationDirty_ = true;
    ++version_;
  }
  return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
  // Must come before the inverseDirty_ test, because refreshing the matrix is what sets that flag.
  const Matrix4& m = localToWorldMatrix();
  if (!inverse_) inverse_ = std::make_unique<Matrix4>();
  if (inverseDirty_) {
    *inverse_ = glm::inverse(m);
    inverseDirty_ = false;
  }
  return *inverse_;
}

Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(localRotation_); }

void Transform::SetLocalPosition(const Vector3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  const Quaternion n = glm::normalize(q);
  // Compared after normalizing, since the stored rotation is normalized too; a scaled copy of the
  // same quaternion leaves the caches clean.
  if (n == localRotation_) return;
  localRotation_ = n;
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Asked for far less often than the matrix (which every renderer and body
// reads), so made only when asked, from the same values as before.
Quaternion Transform::rotation() const {
  // Called for its side effect: it raises rotationDirty_ if anything up the chain changed.
  localToWorldMatrix();
  if (rotationDirty_) {
    // Built from quaternions rather than the matrix, so scale never enters; normalizing keeps
    // rounding error from growing down the chain.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // A per-axis product that ignores rotations between levels: local 2 under parent 3 gives 6.
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for the local rotation.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }
void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction, Vec3::up)); }

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
  // A local delta is turned by the rotation but not scaled, so the distance moved is the delta's
  // length.
  SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& degrees, bool inWorldSpace) {
  Quaternion q = Quat::Euler(degrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (inWorldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  // Turns the offset from the point: position (3,0,0) about (1,0,0) by 180 degrees around the y
  // axis has offset (2,0,0), which becomes (-2,0,0), and lands at (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (Vec3::SqrMagnitude(d) > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
// Uses rotation alone, so unlike the point versions it ignores position and scale and keeps the
// vector's length.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

}  // namespace wb
