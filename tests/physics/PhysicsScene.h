#pragma once
// Small scenes for the physics tests: shapes placed by one call, and a
// component that logs the contact callbacks it receives.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

enum class Body { None, Dynamic, Kinematic };

inline Rigidbody* AddBody(GameObject* go, Body body) {
  // None leaves the object with a collider but no Rigidbody, as for the ground; the null return
  // means there is no body to configure.
  if (body == Body::None) return nullptr;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(body == Body::Kinematic);
  return rb;
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           Body body = Body::None, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  AddBody(go, body);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

inline GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius,
                              Body body = Body::None, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  AddBody(go, body);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return go;
}

// The ground: a 40 x 1 x 40 box whose top is y = 0.
inline GameObject* MakeGround() { return MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }

// A walking root with a kinematic capsule (radius 0.3, centre 1 m up) on its
// child `name` + `part`, as a zombie's body hangs.
inline GameObject* MakeWalker(const std::string& name, const Vector3& at, const std::string& part = "Body") {
  GameObject* root = GameObject::Create(name);
  root->transform()->SetPosition(at);
  GameObject* body = GameObject::Create(name + part, root->transform());
  body->transform()->SetLocalPosition(Vector3(0, 1, 0));
  AddBody(body, Body::Kinematic);
  auto* capsule = body->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.6f);
  return root;
}

// Appends "<object> <event> <other object>" to a shared log.
class ContactLog : public Component {
 public:
  // Borrowed, not owned. While it is null, events are dropped, though lastEnter is still recorded.
  std::vector<std::string>* log = nullptr;
  // Overwritten by each enter; exits and trigger events leave it alone.
  Collision lastEnter;
  void OnCollisionEnter(const Collision& c) override {
    lastEnter = c;
    Add("enter", c.collider);
  }
  void OnCollisionExit(const Collision& c) override { Add("exit", c.collider); }
  void OnTriggerEnter(Collider* other) override { Add("trigger-enter", other); }
  void OnTriggerExit(Collider* other) override { Add("trigger-exit", other); }

 private:
  void Add(const char* what, Collider* other) {
    // The receiver's name comes first: a listener on "Ball" touching the ground logs "Ball enter
    // Ground".
    if (log) log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
};

inline ContactLog* Listen(GameObject* go, std::vector<std::string>& log) {
  auto* c = go->AddComponent<ContactLog>();
  // Keeps the address, so the vector must outlive the component's callbacks.
  c->log = &log;
  return c;
}

}  // namespace wb::test
