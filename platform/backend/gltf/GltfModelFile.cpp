// The glTF reader behind platform/animation/ModelFile.h (tinygltf).
#include <algorithm>
#include <cstring>
#include <map>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/animation/ModelFile.h"

namespace wb {

namespace {

// glTF's +X is the model's left; the game's is its right. Mirroring X turns
// positions, normals, rotations and the winding of every triangle.
Vector3 Mirror(const Vector3& v) { return {-v.x, v.y, v.z}; }
// Mirroring X keeps turns about X and reverses those about Y and Z. A quarter turn about Y, (w
// 0.707, y 0.707), becomes (w 0.707, y -0.707).
Quaternion Mirror(const Quaternion& q) { return Quaternion(q.w, q.x, -q.y, -q.z); }

// Turns accessors into float vectors and keeps the first error for LoadModelFile to report. It
// holds a reference to the model, which has to outlive it.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& m) : m_(m) {}
  std::string error;

  // Element `i` of an accessor as up to four floats (normalised integers scaled).
  bool Read(int accessor, int expectComponents, std::vector<Vector4>& out) {
    // A missing attribute arrives here as -1, so this check is also what rejects a primitive that
    // lacks a required one.
    if (accessor < 0 || accessor >= static_cast<int>(m_.accessors.size())) return Fail("accessor out of range");
    const tinygltf::Accessor& a = m_.accessors[accessor];
    int comps = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // An expectComponents of 0 accepts one to four components; ReadMesh uses it for colours, which
    // may be RGB or RGBA.
    if (comps <= 0 || comps > 4 || (expectComponents && comps != expectComponents)) return Fail("unexpected accessor type");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_.bufferViews.size())) return Fail("buffer view out of range");
    const tinygltf::BufferView& v = m_.bufferViews[a.bufferView];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m_.buffers.size())) return Fail("buffer out of range");
    const std::vector<unsigned char>& data = m_.buffers[v.buffer].data;
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) return Fail("unknown component type");
    // A stride of 0 means tightly packed, so a float VEC3 then steps by 12 bytes.
    std::size_t stride = v.byteStride ? v.byteStride : static_cast<std::size_t>(size * comps);
    std::size_t start = v.byteOffset + a.byteOffset;
    // The last element needs its own bytes, not a full stride: ten 12-byte elements at stride 16
    // take 16 * 9 + 12 = 156 bytes. The end must lie within both the buffer and its view. An empty
    // accessor skips the test, since count - 1 would wrap round.
    if (a.count > 0 && (start + stride * (a.count - 1) + static_cast<std::size_t>(size * comps) > data.size() ||
                        start + stride * (a.count - 1) + static_cast<std::size_t>(size * comps) > v.byteOffset + v.byteLength))
      return Fail("accessor runs past its buffer");
    // Components the accessor does not have stay 0. ReadMesh counts on this when it looks at the w
    // of an RGB colour.
    out.assign(a.count, Vector4(0.0f));
    for (std::size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = data.data() + start + stride * i;
      for (int c = 0; c < comps; ++c) out[i][c] = Component(p + c * size, a.componentType, a.normalized);
    }
    return true;
  }

  // Keeps the first message and returns false, so that callers can fail in a single return
  // statement.
  bool Fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }

 private:
  static float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than cast, because nothing here guarantees that p is aligned for a float.
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t u;
        std::memcpy(&u, p, 2);
        return normalized ? u / 65535.0f : u;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t u;
        std::memcpy(&u, p, 4);
        return static_cast<float>(u);
      }
      default: return 0;
    }
  }
  const tinygltf::Model& m_;
};

// Fills names, parents, rest positions and inverse binds, all indexed by the joint's place in the
// skin's list and not by its node number. The node-to-joint map has to be complete before the
// second loop, which looks up children that may come later in the list.
bool ReadSkeleton(const tinygltf::Model& m, Reader& r, const tinygltf::Skin& skin, MeshSkin& out) {
  std::map<int, int> jointOf;  // node -> joint
  for (std::size_t j = 0; j < skin.joints.size(); ++j) {
    int node = skin.joints[j];
    if (node < 0 || node >= static_cast<int>(m.nodes.size())) return r.Fail("skin joint out of range");
    jointOf[node] = static_cast<int>(j);
  }
  out.jointNames.clear();
  // A joint that is no other joint's child keeps -1 and counts as a root, even if a plain node
  // sits above it.
  out.parents.assign(skin.joints.size(), -1);
  out.restPositions.assign(skin.joints.size(), Vector3(0.0f));
  for (std::size_t j = 0; j < skin.joints.size(); ++j) {
    const tinygltf::Node& n = m.nodes[skin.joints[j]];
    out.jointNames.push_back(n.name);
    // The translation is empty when the file gives none; the joint then rests at its parent's
    // position.
    if (n.translation.size() == 3)
      out.restPositions[j] = Mirror(Vector3(n.translation[0], n.translation[1], n.translation[2]));
    for (int child : n.children) {
      auto it = jointOf.find(child);
      if (it != jointOf.end()) out.parents[it->second] = static_cast<int>(j);
    }
  }
  // Each parent must have a lower index than its child, so joint 2 under joint 5 is refused. The
  // loop below relies on it to find the parent's world position already computed, and it also
  // rules out cycles.
  for (std::size_t j = 0; j < out.parents.size(); ++j)
    if (out.parents[j] >= static_cast<int>(j)) return r.Fail("skin joints are not listed parents first");
  // Rest world positions give the inverse bind (the figures are modelled unrotated).
  out.inverseBind.assign(skin.joints.size(), Matrix4(1.0f));
  // Only translations are added up, so the inverse bind is a plain shift back by the world
  // position. A joint 0.5 below a root at height 1 rests at height 0.5, and its fourth column gets
  // y = -0.5.
  std::vector<Vector3> world(skin.joints.size());
  for (std::size_t j = 0; j < world.size(); ++j) {
    world[j] = out.restPositions[j] + (out.parents[j] >= 0 ? world[out.parents[j]] : Vector3(0.0f));
    out.inverseBind[j][3] = Vector4(-world[j], 1.0f);
  }
  return true;
}

// Joins all triangle primitives of a glTF mesh into one vertex and index list. Returns null with
// the reason left in `r` on bad data.
MeshPtr ReadMesh(const tinygltf::Model& m, Reader& r, const tinygltf::Mesh& source, const std::shared_ptr<MeshSkin>& skeleton) {
  auto mesh = std::make_shared<Mesh>();
  // Each mesh works on its own copy of the skeleton, because joints, weights and parts are stored
  // per vertex beside it.
  auto skin = std::make_shared<MeshSkin>(*skeleton);
  // The parts' names, in the order their numbers count (extras: {"parts": [...]}).
  if (source.extras.IsObject() && source.extras.Has("parts") && source.extras.Get("parts").IsArray()) {
    const tinygltf::Value& list = source.extras.Get("parts");
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
      const tinygltf::Value& name = list.Get(static_cast<int>(i));
      // An entry that is not a string still takes up a place, so the names after it keep their
      // numbers.
      skin->partNames.push_back(name.IsString() ? name.Get<std::string>() : std::string());
    }
  }
  const int names = static_cast<int>(skin->partNames.size());
  for (const tinygltf::Primitive& p : source.primitives) {
    // Lines, points, strips and fans are passed over; a mesh made only of those fails at the end
    // for having no triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES) continue;
    auto attr = [&](const char* name) {
      auto it = p.attributes.find(name);
      // For required attributes the -1 makes Read fail; the optional ones are tested for it before
      // they are read.
      return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<Vector4> pos, nrm, col, jnt, wgt, idx, part;
    if (!r.Read(attr("POSITION"), 3, pos) || !r.Read(attr("NORMAL"), 3, nrm) || !r.Read(attr("JOINTS_0"), 4, jnt) ||
        !r.Read(attr("WEIGHTS_0"), 4, wgt) || !r.Read(p.indices, 1, idx))
      return nullptr;
    if (attr("COLOR_0") >= 0 && !r.Read(attr("COLOR_0"), 0, col)) return nullptr;
    if (attr("_PART") >= 0 && !r.Read(attr("_PART"), 1, part)) return nullptr;
    std::size_t n = pos.size();
    if (nrm.size() != n || jnt.size() != n || wgt.size() != n || (!col.empty() && col.size() != n) ||
        (!part.empty() && part.size() != n) || idx.size() % 3) {
      r.Fail("mesh '" + source.name + "' has attributes of different lengths");
      return nullptr;
    }
    // Indices in the file start from 0 in each primitive. After a first primitive of 100 vertices,
    // index 3 of the second becomes 103.
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      MeshVertex v;
      v.position = Mirror(Vector3(pos[i]));
      v.normal = Mirror(Vector3(nrm[i]));
      // No colours means opaque white. An RGB colour arrives with w 0 and gets alpha 1 here, since
      // the lit shader would otherwise take the 0 as a mark to tint the vertex. An alpha of 0 in
      // an RGBA colour is kept for that very purpose.
      v.color = col.empty() ? Vector4(1.0f) : (col[i].w == 0 && m.accessors[attr("COLOR_0")].type == TINYGLTF_TYPE_VEC3
                                                   ? Vector4(Vector3(col[i]), 1.0f)
                                                   : col[i]);
      std::array<std::uint8_t, 4> j{};
      for (int c = 0; c < 4; ++c) {
        // All four slots are checked, even those with no weight, so a stray index in an unused
        // slot also rejects the mesh.
        if (jnt[i][c] < 0 || jnt[i][c] >= static_cast<float>(skin->jointNames.size())) {
          r.Fail("mesh '" + source.name + "' names a joint its skin lacks");
          return nullptr;
        }
        j[c] = static_cast<std::uint8_t>(jnt[i][c]);
      }
      float sum = wgt[i].x + wgt[i].y + wgt[i].z + wgt[i].w;
      if (!part.empty()) {
        // Part 0 belongs to no named part and numbering starts at 1, so with three names the
        // values 0 to 3 are valid. The limit also stays within kMaxParts.
        if (part[i].x < 0 || part[i].x > static_cast<float>(std::min(names, MeshSkin::kMaxParts))) {
          r.Fail("mesh '" + source.name + "' names a part it does not list");
          return nullptr;
        }
        // The parts list is either empty or as long as the vertex list. The resize runs before
        // this vertex is pushed, so after 100 vertices without parts it adds 100 zeros and this
        // one becomes entry 101. The branch below keeps the lengths equal for later primitives
        // without parts.
        skin->parts.resize(mesh->vertices.size(), 0);  // earlier primitives without parts: always drawn
        skin->parts.push_back(static_cast<std::uint8_t>(part[i].x));
      } else if (!skin->parts.empty()) {
        skin->parts.push_back(0);
      }
      mesh->vertices.push_back(v);
      skin->joints.push_back(j);
      // Weights are scaled to add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A vertex
      // with no weight at all follows its first joint fully, which avoids dividing by zero.
      skin->weights.push_back(sum > 0 ? wgt[i] / sum : Vector4(1, 0, 0, 0));
    }
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      std::uint32_t a = static_cast<std::uint32_t>(idx[t].x), b = static_cast<std::uint32_t>(idx[t + 1].x),
                    c = static_cast<std::uint32_t>(idx[t + 2].x);
      // Compared with this primitive's own count before the base is added, so an index cannot
      // reach into another primitive's vertices.
      if (a >= n || b >= n || c >= n) {
        r.Fail("mesh '" + source.name + "' indexes past its vertices");
        return nullptr;
      }
      mesh->indices.insert(mesh->indices.end(), {base + a, base + c, base + b});  // mirrored winding
    }
  }
  if (mesh->indices.empty()) {
    r.Fail("mesh '" + source.name + "' has no triangles");
    return nullptr;
  }
  mesh->RecalculateBounds();
  mesh->skin = std::move(skin);
  return mesh;
}

// Makes a track for every joint and fills those that the animation's channels move; the others
// stay without keys. Returns null with the reason in `r` when the data is bad.
SkeletonClipPtr ReadClip(const tinygltf::Model& m, Reader& r, const tinygltf::Animation& a, const MeshSkin& skeleton) {
  auto clip = std::make_shared<SkeletonClip>();
  clip->name = a.name;
  clip->length = 0;
  clip->tracks.resize(skeleton.jointNames.size());  // track i moves joint i
  for (std::size_t j = 0; j < clip->tracks.size(); ++j) clip->tracks[j].joint = static_cast<int>(j);
  for (const tinygltf::AnimationChannel& ch : a.channels) {
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) return r.Fail("channel sampler out of range"), nullptr;
    // A channel without a usable node is skipped, while a bad sampler above fails the whole file.
    if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m.nodes.size())) continue;
    // Channels are matched to joints by node name. Those that hit no joint, and those for scale or
    // morph weights, are ignored.
    int joint = skeleton.FindJoint(m.nodes[ch.target_node].name);
    if (joint < 0 || (ch.target_path != "rotation" && ch.target_path != "translation")) continue;
    const tinygltf::AnimationSampler& s = a.samplers[ch.sampler];
    std::vector<Vector4> times, values;
    if (!r.Read(s.input, 1, times) || !r.Read(s.output, ch.target_path == "rotation" ? 4 : 3, values)) return nullptr;
    // Cubic spline samplers store three values per key, so 10 keys come with 30 values and are
    // refused here.
    if (times.size() != values.size() || times.empty()) return r.Fail("clip '" + a.name + "' keys and values differ"), nullptr;
    SkeletonClip::Track* track = &clip->tracks[joint];
    for (std::size_t i = 0; i < times.size(); ++i) {
      float t = times[i].x;
      // Equal neighbouring times are allowed; only a step backwards is an error.
      if (i > 0 && t < times[i - 1].x) return r.Fail("clip '" + a.name + "' keys out of order"), nullptr;
      // The clip is as long as the latest key of the channels that were kept.
      clip->length = std::max(clip->length, t);
      if (ch.target_path == "rotation") {
        track->rotationTimes.push_back(t);
        // glTF stores x, y, z, w but the constructor takes w first.
        track->rotations.push_back(glm::normalize(Mirror(Quaternion(values[i].w, values[i].x, values[i].y, values[i].z))));
      } else {
        track->positionTimes.push_back(t);
        track->positions.push_back(Mirror(Vector3(values[i])));
      }
    }
  }
  // Also catches a clip whose channels were all skipped and one whose only keys sit at time 0.
  if (!(clip->length > 0)) return r.Fail("clip '" + a.name + "' has no length"), nullptr;
  if (a.extras.IsObject()) {
    // A missing key gives a null value, which fails the type test, so clip->loop keeps its
    // default.
    const tinygltf::Value& loop = a.extras.Get("loop");
    if (loop.IsBool()) clip->loop = loop.Get<bool>();
    const tinygltf::Value& events = a.extras.Get("events");
    if (events.IsArray())
      for (std::size_t i = 0; i < events.ArrayLen(); ++i) {
        const tinygltf::Value& e = events.Get(static_cast<int>(i));
        // An event without a function name or a numeric time is dropped and the clip still loads.
        if (!e.IsObject() || !e.Get("function").IsString() || !e.Get("time").IsNumber()) continue;
        clip->events.push_back({e.Get("function").Get<std::string>(),
                                std::clamp(static_cast<float>(e.Get("time").GetNumberAsDouble()), 0.0f, 1.0f)});
      }
  }
  return clip;
}

}  // namespace

// Loads the file, then reads the skeleton first, since meshes copy it and clips look up their
// joints in it. On failure `error` holds the reason and `out` may be partly filled.
bool LoadModelFile(const std::filesystem::path& file, ModelFile& out, std::string& error) {
  out = ModelFile{};
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string warn;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return false;
  }
  if (!loader.LoadBinaryFromFile(&model, &error, &warn, file.string())) {
    if (error.empty()) error = "not a glTF binary file";
    return false;
  }
  // A buffer with a URI is refused, so a model has to carry its data inside the binary file.
  for (const tinygltf::Buffer& b : model.buffers)
    if (!b.uri.empty()) {
      error = "a buffer names an outside file";
      return false;
    }
  if (model.skins.empty()) {
    error = "no skin";
    return false;
  }
  Reader r(model);
  auto skeleton = std::make_shared<MeshSkin>();
  if (!ReadSkeleton(model, r, model.skins.front(), *skeleton)) {
    error = r.error;
    return false;
  }
  out.jointNames = skeleton->jointNames;
  for (const tinygltf::Node& n : model.nodes) {
    if (n.mesh < 0 || n.mesh >= static_cast<int>(model.meshes.size())) continue;
    // Index 0 is the skin read above. Nodes with another skin, or with none, add no mesh.
    if (n.skin != 0) continue;  // one skeleton per file
    MeshPtr mesh = ReadMesh(model, r, model.meshes[n.mesh], skeleton);
    if (!mesh) {
      error = r.error;
      return false;
    }
    // Stored under the node's name, not the mesh's; a mesh used by two nodes is read twice and
    // listed under both.
    out.meshes.emplace_back(n.name, std::move(mesh));
  }
  for (const tinygltf::Animation& a : model.animations) {
    SkeletonClipPtr clip = ReadClip(model, r, a, *skeleton);
    if (!clip) {
      error = r.error;
      return false;
    }
    out.clips.push_back(std::move(clip));
  }
  return true;
}

}  // namespace wb
