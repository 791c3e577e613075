/*
 * Passes component registration on to the backend and turns its touching pairs into enter and exit
 * callbacks. A fixed step syncs, simulates, compares the sorted pairs in current_ with last step's
 * in touching_, and fills events_ before the first callback runs. Callbacks may take colliders out
 * of the world, so removal also edits touching_ and delivery checks both sides again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

std::uint64_t ContactKey::SerialOf(const Collider* c) { return c->serial(); }

namespace {

// Who the contact is with, from the receiving side.
void FillOtherSide(Collision& c, Collider* other) {
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
  c.transform = c.gameObject->transform();
  // Exits and triggers keep these zeros; only the enter of a solid pair goes on to FillCollision.
  c.relativeVelocity = Vector3(0.0f);
  c.contactCount = 0;
}

void CallSide(GameObject* go, Collider* other, const Collision& collision, bool trigger, bool enter) {
  // By index: a callback may add components to this object.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger)
      enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
    else
      enter ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
  }
}

void SendTo(Collider* self, Collider* other, const Collision& collision, bool trigger, bool enter) {
  GameObject* go = self->gameObject();
  Rigidbody* body = self->attachedRigidbody();
  CallSide(go, other, collision, trigger, enter);
  // Skipped when the body sits on the collider's own object, whose components were just called, or
  // when one of those calls took this collider out of the world.
  if (body && body->gameObject() != go && self->inWorld()) CallSide(body->gameObject(), other, collision, trigger, enter);
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsConfig config)
    : config_(config), backend_(CreateBulletPhysicsBackend(config_)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Current();
  if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  config_.gravity = g;
  backend_->SetGravity(g);
}

void PhysicsWorld::BeginFrame() { SyncTransforms(); }

void PhysicsWorld::SyncTransforms(float nextStep) {
  backend_->SetWorkers(Engine::HasCurrent() ? &Engine::Current().workers() : nullptr);
  backend_->SyncStructure();
  backend_->SyncTransforms(nextStep);
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  SyncTransforms(fixedDeltaTime);
  backend_->Step(fixedDeltaTime);
  ++steps_;
  FindContactChanges();
  for (std::size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
}

// Diffs this step's sorted touching pairs against the last step's. Enter data
// is read now, before any callback can change the world.
void PhysicsWorld::FindContactChanges() {
  current_.clear();
  backend_->CollectTouching(current_);
  // Sorting puts repeats of a pair side by side for unique, and gives both lists the order the two
  // merges below rely on.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const ContactKey& x, const ContactKey& y) { return x.SamePair(y); }),
                 current_.end());
  events_.clear();
  // Exits first, then enters, each in pair order.
  std::size_t i = 0, j = 0;
  // With serial pairs (1,2), (1,4) last step and (1,4), (2,3) now, this pass records the exit of
  // (1,2), steps over (1,4) in both lists and passes by (2,3), which the second pass records as an
  // enter.
  while (i < touching_.size() || j < current_.size()) {
    if (j == current_.size() || (i < touching_.size() && touching_[i] < current_[j])) {
      events_.push_back(Event{touching_[i++], false});
    } else if (i == touching_.size() || current_[j] < touching_[i]) {
      ++j;
    } else {
      ++i, ++j;
    }
  }
  std::size_t exits = events_.size();
  i = j = 0;
  while (j < current_.size()) {
    if (i < touching_.size() && touching_[i] < current_[j]) {
      ++i;
    } else if (i < touching_.size() && touching_[i].SamePair(current_[j])) {
      ++i, ++j;
    } else {
      events_.push_back(Event{current_[j++], true});
    }
  }
  for (std::size_t k = 0; k < events_.size(); ++k) {
    Event& e = events_[k];
    FillOtherSide(e.seenByA, e.key.b);
    FillOtherSide(e.seenByB, e.key.a);
    // Indices from exits on are enters; an ended pair has no contact data in this step to read.
    if (k >= exits && !e.key.trigger) backend_->FillCollision(e.key, e.seenByA, e.seenByB);
  }
  // Done before delivery, so a Remove made inside a callback edits the list the next step compares
  // against. Swapping also keeps both buffers' storage for reuse.
  touching_.swap(current_);
}

void PhysicsWorld::Deliver(const Event& e) {
  Collider* a = e.key.a;
  Collider* b = e.key.b;
  // An earlier callback of this step may have taken either side out.
  if (!a->inWorld() || !b->inWorld()) return;
  SendTo(a, b, e.seenByA, e.key.trigger, e.enter);
  if (!a->inWorld() || !b->inWorld()) return;
  SendTo(b, a, e.seenByB, e.key.trigger, e.enter);
}

void PhysicsWorld::Add(Collider* c) {
  // Zero means never registered. A collider switched off and on again keeps its first serial, and
  // so its place in the callback order.
  if (c->serial_ == 0) c->serial_ = nextSerial_++;
  backend_->AddCollider(c);
}

void PhysicsWorld::Remove(Collider* c) {
  backend_->RemoveCollider(c);
  // The next comparison reads serials through these pointers, so no pair may outlast its collider
  // here. Erasing keeps the rest sorted.
  std::erase_if(touching_, [c](const ContactKey& k) { return k.a == c || k.b == c; });
}

void PhysicsWorld::Changed(Collider* c) { backend_->ColliderChanged(c); }
void PhysicsWorld::Add(Rigidbody* b) { backend_->AddBody(b); }
void PhysicsWorld::Remove(Rigidbody* b) { backend_->RemoveBody(b); }
void PhysicsWorld::Changed(Rigidbody* b) { backend_->BodyChanged(b); }
void PhysicsWorld::Add(CharacterJoint* j) { backend_->AddJoint(j); }
void PhysicsWorld::Remove(CharacterJoint* j) { backend_->RemoveJoint(j); }

}  // namespace wb
