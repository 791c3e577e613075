#pragma once
// PhysicsBackend over Bullet 3: one btDiscreteDynamicsWorld, stepped once per
// fixed step with no substeps and no interpolation.
//
// Placement: a static solid collider or a trigger is a btCollisionObject of its
// own; a body with one solid collider uses that collider's shape, centred on
// it; a body with several uses a compound of them, in collider serial order
// (child index = place in `children`).
// Triggers are CF_NO_CONTACT_RESPONSE objects: the dispatcher's manifolds give
// their narrow-phase overlaps, so no ghost pair cache is needed.
//
// Collision classes (broadphase group/mask) decide which pairs exist:
//   static solid   <-> dynamic, body trigger
//   dynamic        <-> everything
//   kinematic      <-> dynamic, static trigger, body trigger
//   static trigger <-> dynamic, kinematic, body trigger
//   body trigger   <-> everything
// and colliders of one body never pair with each other.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/Transform.h"
#include "platform/backend/bullet/BulletWorld.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"

namespace wb {

class MeshCollider;
struct PhysicsBodyProxy;

// A registered collider.
struct PhysicsProxy {
  Collider* collider = nullptr;
  PhysicsBodyProxy* body = nullptr;  // set while a child of that body's compound
  PhysicsBodyProxy* owner = nullptr;  // body a trigger moves with (never paired with it)
  int child = -1;
  std::size_t ownIndex = 0;           // slot in ownObjects_ while it has an object
  std::unique_ptr<btCollisionObject> object;  // static solid or trigger
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;       // MeshCollider data
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  int meshVersion = -1;
  Vector3 shapeScale{0.0f};
  bool shapeStale = true;
  bool pending = false;
  Matrix4 seen{0.0f};  // transform matrix when last synced
};

// A registered body.
struct PhysicsBodyProxy {
  Rigidbody* body = nullptr;
  Transform* transform = nullptr;  // the body's, read every sync
  bool targeted = false;           // a MovePosition / MoveRotation waits
  bool unboxed = false;            // moved since Bullet last boxed it (BulletWorld)
  // Shared-out syncs: what its job left for the frame's thread, and the tree
  // it hung in when last synced (its root says which job takes it). Beside
  // the fields above, which the frame's thread reads of every body after the jobs.
  enum class Posed : std::uint8_t { Unchanged, Moved, Rescaled, Left } posed = Posed::Unchanged;
  TreeMark tree;
  std::uint64_t order = 0;  // registration order, for stable sorts
  int depth = 0;            // ancestors of its object, so parents write first
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;  // the shape when it has several colliders
  std::vector<PhysicsProxy*> children;
  // Bullet body frame in the object's rigid frame: the collider's centre for
  // a one-collider body, else identity.
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();
  bool inWorld = false;
  bool dirty = false;
  bool fresh = true;       // colliders below it not yet re-homed
  bool kinematic = false;  // as placed
  int group = 0;           // Rigidbody::collisionGroup as placed
  int jointRefs = 0;       // built joints that use this body
  bool wasActive = false;  // awake at the start of the last step
  // Extra seconds of quiet counted per second below the sleep speeds, so the
  // body sleeps after its own delay rather than Bullet's global one.
  float sleepBoost = 0;
  float sleepLinear = 0, sleepAngular = 0;  // its sleep speeds as set
  float restTime = 0;    // seconds awake and touching something (ungrouped bodies)
  bool touched = false;  // touching something after the last step
  btVector3 preVelocity{0, 0, 0}, preAngular{0, 0, 0};  // before the last step: impact speeds
  bool suspended = false;  // taken out until the next SyncStructure puts it back
  bool restSaved = false;  // kinematic: its speed was last worked out standing still (BulletWorld)
  bool speedDue = false;   // kinematic: its speed from speedFrom to its last step's pose is not yet set
  btScalar speedStep = 0;
  btTransform speedFrom = btTransform::getIdentity();
  bool writeMoveTarget = false;
  Vector3 movePosition{0.0f};
  Quaternion moveRotation{1, 0, 0, 0};
  Vector3 scale{1.0f};
  Matrix4 seen{0.0f};
  std::uint32_t seenVersion = 0;  // its transform's worldVersion when last synced
};

struct PhysicsJointProxy;

class BulletPhysicsBackend final : public PhysicsBackend {
 public:
  explicit BulletPhysicsBackend(const PhysicsConfig& config);
  ~BulletPhysicsBackend() override;

  void AddCollider(Collider* c) override;
  void RemoveCollider(Collider* c) override;
  void ColliderChanged(Collider* c) override;
  void AddBody(Rigidbody* b) override;
  void RemoveBody(Rigidbody* b) override;
  void BodyChanged(Rigidbody* b) override;
  void BodyTargeted(Rigidbody* b) override;
  void AddJoint(CharacterJoint* j) override;
  void RemoveJoint(CharacterJoint* j) override;
  void SetGravity(const Vector3& g) override;

  void SyncStructure() override;
  void SyncTransforms(float nextStep) override;
  void SetWorkers(WorkerPool* workers) override { workers_ = workers; }
  void Step(float dt) override;
  void CollectTouching(std::vector<ContactKey>& out) override;
  void FillCollision(const ContactKey& key, Collision& seenByA, Collision& seenByB) override;

  bool BodyInWorld(const Rigidbody* b) const override;
  Vector3 Velocity(const Rigidbody* b) const override;
  void SetVelocity(Rigidbody* b, const Vector3& v) override;
  Vector3 AngularVelocity(const Rigidbody* b) const override;
  void SetAngularVelocity(Rigidbody* b, const Vector3& w) override;
  void ApplyForce(Rigidbody* b, const Vector3& force, const Vector3* worldPoint, ForceMode mode) override;
  void ApplyTorque(Rigidbody* b, const Vector3& torque, ForceMode mode) override;
  bool IsSleeping(const Rigidbody* b) const override;
  void WakeUp(Rigidbody* b) override;
  void Sleep(Rigidbody* b) override;

  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
               RaycastHit& hit) override;
  void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
                  std::vector<RaycastHit>& out) override;
  bool SweepCapsule(const Vector3& p1, const Vector3& p2, float radius, const Vector3& dir, float maxDistance,
                    const QueryFilter& f, RaycastHit& hit) override;
  void OverlapSphere(const Vector3& center, float radius, const QueryFilter& f,
                     std::vector<Collider*>& out) override;
  void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                  const QueryFilter& f, std::vector<Collider*>& out) override;

  int objectsInWorld() const override { return world_->getNumCollisionObjects(); }
  std::int64_t rebuildCount() const override { return rebuilds_; }

  // The collider behind a collision object and a compound child index (or a
  // triangle index for meshes, ignored).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static PhysicsBodyProxy* OwnerBodyOf(const btCollisionObject* object);

 private:
  // Structure.
  void Place(PhysicsProxy* p);
  void Unplace(PhysicsProxy* p);
  void PlaceOwnObject(PhysicsProxy* p, PhysicsBodyProxy* owner);
  void RehomeColliders(PhysicsBodyProxy* r);
  void Rebuild(PhysicsBodyProxy* r);
  void ApplyBodySettings(PhysicsBodyProxy* r);
  void TakeOutOfWorld(PhysicsBodyProxy* r);
  void WakeTouching(const btCollisionObject* o);
  void UpdateJoint(PhysicsJointProxy* j);
  void DropJointsOf(PhysicsBodyProxy* r);
  void Unlink(PhysicsJointProxy* jp);
  void SortDynamic();
  PhysicsBodyProxy* Settled(Rigidbody* b);
  void MarkPending(PhysicsProxy* p);
  void MarkDirty(PhysicsBodyProxy* r);
  bool EnsureShape(PhysicsProxy* p, const Vector3& scale);

  // Transforms.
  void SyncOwnObject(PhysicsProxy* p);
  void SyncBody(PhysicsBodyProxy* r);
  bool SyncBodiesOnWorkers(float nextStep);
  PhysicsBodyProxy::Posed Pose(PhysicsBodyProxy* r);
  void Settle(PhysicsBodyProxy* r, PhysicsBodyProxy::Posed posed);
  void Seen(PhysicsBodyProxy* r);  // its transform as it is now counts as synced
  void WriteBack(PhysicsBodyProxy* r);
  void UpdateRest(float dt);
  void HurrySleep(PhysicsBodyProxy* r, float dt);

  PhysicsConfig config_;
  std::unique_ptr<btDefaultCollisionConfiguration> collisionConfig_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<BulletWorld> world_;

  std::vector<std::unique_ptr<PhysicsProxy>> proxies_;
  std::vector<std::unique_ptr<PhysicsBodyProxy>> bodies_;
  std::vector<std::unique_ptr<PhysicsJointProxy>> joints_;
  std::vector<PhysicsProxy*> ownObjects_;  // proxies with an object of their own
  std::vector<PhysicsProxy*> pending_;
  std::vector<PhysicsBodyProxy*> dirtyBodies_;
  std::vector<PhysicsBodyProxy*> dynamicOrder_;  // dynamic bodies in the world, parents first
  std::vector<PhysicsBodyProxy*> placed_;        // bodies in the world
  std::vector<PhysicsBodyProxy*> moved_;         // kinematic bodies sent to a MovePosition target
  std::vector<PhysicsProxy*> rescale_;
  WorkerPool* workers_ = nullptr;
  // The bodies each sync job takes; kept while the bodies in the world and
  // their roots stay the same.
  std::vector<std::vector<PhysicsBodyProxy*>> syncJobs_;
  std::size_t syncJobsMade_ = 0;  // jobs they were made for, 0: to be made
  bool anyTargeted_ = false;      // some body was sent to a target since the last sync
  int quickSleepers_ = 0;             // bodies with a sleep delay of their own
  std::vector<float> groupRest_;      // by collision group: seconds its quick sleepers lie on something
  std::vector<char> groupTouched_;    // scratch: touching this step
  std::uint64_t nextBodyOrder_ = 1;
  std::int64_t rebuilds_ = 0;
  bool structureChanged_ = false;
  bool orderStale_ = false;

  // Reused by queries.
  std::unique_ptr<btCollisionObject> queryObject_;
  std::vector<std::pair<const btCollisionObject*, int>> overlapScratch_;
  std::vector<std::pair<const btDbvtNode*, float>> walkStack_;  // broadphase nodes still to visit, with entry
};

// Conversions between our math types and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Builds the Bullet shape of a collider at a world scale (BulletShapes.cpp).
// Returns null when the collider has nothing to collide with (an empty mesh).
std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& s, const Vector3& scale,
                                                   const MeshCollider* mesh, PhysicsProxy& p);

}  // namespace wb
