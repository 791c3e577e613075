/*
 * Creates a humanoid's bones from a fixed table, then adds the body capsule and the Ragdoll that
 * switches them. One pass over the table makes each object with its body, collider and joint,
 * using the parent made earlier in the same pass. Table order is therefore a contract: parents
 * must precede children, and the collider shapes and the head's tag are chosen by index.
 */
#include "platform/physics/RagdollBuilder.h"

#include <string>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace wb {

namespace {

// One row per bone. Lengths are scaled by the figure's height, and massShare is a fraction of the
// total mass. The root's joint entry is unused, since it has no parent to connect to.
struct BoneLayout {
  const char* name;
  int parent;           // index into the table, -1 for the root
  Vector3 localPosition;  // at 1.8 m
  float massShare;
  CharacterJointConfig joint;
};

CharacterJointConfig Joint(Vector3 axis, Vector3 swing, float twist, float swing1, float swing2) {
  CharacterJointConfig j;
  j.axis = axis;
  j.swingAxis = swing;
  j.twistLimit = twist;
  j.swing1Limit = swing1;
  j.swing2Limit = swing2;
  return j;
}

// Bone table: hips first, parents before children.
const BoneLayout kBones[] = {
    {"Hips", -1, {0, 1.0f, 0}, 0.2f, {}},
    {"Chest", 0, {0, 0.12f, 0}, 0.2f, Joint(Vec3::up, Vec3::right, 15, 30, 20)},
    {"Head", 1, {0, 0.52f, 0}, 0.1f, Joint(Vec3::up, Vec3::right, 40, 30, 30)},
    {"ArmL", 1, {-0.22f, 0.45f, 0}, 0.075f, Joint(Vec3::left, Vec3::forward, 30, 70, 70)},
    {"ArmR", 1, {0.22f, 0.45f, 0}, 0.075f, Joint(Vec3::right, Vec3::forward, 30, 70, 70)},
    {"LegL", 0, {-0.1f, -0.1f, 0}, 0.175f, Joint(Vec3::down, Vec3::right, 10, 60, 20)},
    {"LegR", 0, {0.1f, -0.1f, 0}, 0.175f, Joint(Vec3::down, Vec3::right, 10, 60, 20)},
};
constexpr int kBoneCount = sizeof(kBones) / sizeof(kBones[0]);

// The index is the row in kBones, so reordering the table means changing these cases too. Offsets
// are relative to the bone's own origin, which is where its joint sits.
Collider* AddBoneCollider(GameObject* bone, int index, float s) {
  switch (index) {
    case 0: {
      auto* box = bone->AddComponent<BoxCollider>();
      box->SetSize(Vector3(0.34f, 0.24f, 0.22f) * s);
      return box;
    }
    case 1: {
      auto* box = bone->AddComponent<BoxCollider>();
      // Centred half its height above the origin, the box starts at the chest joint. At 1.8 m that
      // is 1.12, exactly where the hips box ends (1.0 + 0.12).
      box->SetCenter(Vector3(0, 0.25f, 0) * s);
      box->SetSize(Vector3(0.38f, 0.5f, 0.24f) * s);
      return box;
    }
    case 2: {
      auto* sphere = bone->AddComponent<SphereCollider>();
      sphere->SetCenter(Vector3(0, 0.12f, 0) * s);
      sphere->SetRadius(0.13f * s);
      return sphere;
    }
    case 3:
    case 4: {
      auto* arm = bone->AddComponent<CapsuleCollider>();
      arm->SetDirection(0);
      // Half the 0.6 length outwards, so the arm begins at the shoulder and extends away from the
      // body on either side.
      arm->SetCenter(Vector3(index == 3 ? -0.3f : 0.3f, 0, 0) * s);
      arm->SetRadius(0.06f * s);
      arm->SetHeight(0.6f * s);
      return arm;
    }
    default: {
      auto* leg = bone->AddComponent<CapsuleCollider>();
      // The leg joint is at 1.0 - 0.1 = 0.9, so a length of 0.9 centred 0.45 below it reaches down
      // to the root's origin.
      leg->SetCenter(Vector3(0, -0.45f, 0) * s);
      leg->SetRadius(0.08f * s);
      leg->SetHeight(0.9f * s);
      return leg;
    }
  }
}

}  // namespace

Ragdoll* RagdollBuilder::Humanoid(GameObject* root, const HumanoidRigConfig& config) {
  // Returns before BeginBuild, so a null root leaves no build open.
  if (!root) return nullptr;
  Engine& engine = Engine::Current();
  engine.BeginBuild();  // everything wakes together, in creation order
  // A height of 0.9 gives 0.5 and halves every length; mass is set separately and does not follow
  // it.
  float s = config.height / 1.8f;
  GameObject* bones[kBoneCount] = {};
  Rigidbody* bodies[kBoneCount] = {};
  Collider* head = nullptr;
  for (int i = 0; i < kBoneCount; ++i) {
    const BoneLayout& layout = kBones[i];
    Transform* parent = layout.parent < 0 ? root->transform() : bones[layout.parent]->transform();
    GameObject* bone = engine.CreateObject(layout.name, parent);
    bone->SetLayer(config.layer);
    bone->transform()->SetLocalPosition(layout.localPosition * s);
    bodies[i] = bone->AddComponent<Rigidbody>();
    // The shares add up to 1. With the default 20 kg, the hips weigh 4 kg, each arm 1.5 and each
    // leg 3.5.
    bodies[i]->SetMass(config.totalMass * layout.massShare);
    bodies[i]->SetAngularDrag(1.0f);
    // Matches the animated state that Ragdoll starts in, so its first Apply finds these two
    // already set.
    bodies[i]->SetIsKinematic(true);
    bodies[i]->SetUseGravity(false);
    Collider* c = AddBoneCollider(bone, i, s);
    if (i == 2) {
      bone->SetTag("Head");
      head = c;
    }
    if (layout.parent >= 0) {
      auto* joint = bone->AddComponent<CharacterJoint>();
      joint->SetConfig(layout.joint);
      joint->SetConnectedBody(bodies[layout.parent]);
    }
    bones[i] = bone;
  }
  // Feet to shoulders, so the head sphere above it is what a shot at the head meets.
  auto* alive = bones[0]->AddComponent<CapsuleCollider>();
  // The hips are at 1.0, so the centre is at 0.775 and the capsule spans 0 to 1.55. The head
  // sphere is centred at 1.76 with radius 0.13 and starts at 1.63, clear of it.
  alive->SetCenter(Vector3(0, -0.225f, 0) * s);
  alive->SetRadius(config.bodyRadius * s);
  alive->SetHeight(1.55f * s);
  // Added after the bones so that they exist when it looks for them. Until it wakes, the two
  // setters below only store their lists.
  Ragdoll* ragdoll = root->AddComponent<Ragdoll>();
  ragdoll->SetAliveColliders({alive});
  ragdoll->SetKeptColliders({head});
  engine.EndBuild();
  return ragdoll;
}

}  // namespace wb
