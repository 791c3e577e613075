/*
 * Turns the registered components into one RenderView per camera and hands each to a backend.
 * Render works out the cameras' matrices and frustums, PrepareRenderers may then check the mesh
 * renderers on the engine's threads, and BuildView fills in sun, mesh batches, joint rows and
 * sprites; the UI overlay comes last. Mesh renderers know their own slot, and bounds_ and drawn_
 * run parallel to renderers_. Views share the batches, so each is drawn before the next is built.
 * Batches are added and joint rows booked on the frame's thread; jobs write their own slots and
 * rows.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiOverlaySource.h"

namespace wb {

namespace {

constexpr int kBatchKeepFrames = 600;  // an unused batch (and its mesh) is let go after this long
constexpr int kSpriteCell = 64;        // pixels of one particle picture

Vector4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// An instance's colour and skin entry (its joint rows are booked per view).
inline Vector4 TintOf(const MeshRenderer& r) {
  Vector4 color = ToVec4(r.material->color) * ToVec4(r.color);
  // The renderer's alpha reaches the instance too, but whether a batch is blended is decided by
  // the material alone (Material::transparent).
  color.a *= r.material->opacity;
  return color;
}
inline Vector4 SkinOf(const MeshRenderer& r) {
  // The mask keeps the low 24 bits, so the default ~0u becomes 16777215, which a float still holds
  // exactly. The first entry stays -1 until CollectBatches books joint rows for the view.
  return {-1.0f, r.skinned() ? static_cast<float>(r.parts & ((1u << MeshSkin::kMaxParts) - 1)) : 0.0f, 0.0f, 0.0f};
}

}  // namespace

void RenderWorld::Frustum::Set(const Matrix4& m) {
  // glm stores columns, so a row is gathered from the same component of all four.
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is in view while -w <= x, y, z <= w in clip space; each sum or difference of rows is
  // one of those six tests, positive on the inner side.
  Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // Dividing by the normal's length makes the plane's value a true distance, which Outside
  // compares with a radius.
  for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(Vector3(raw[i]));
}

// Tests the sphere against one plane at a time, so it may keep a sphere that lies just past a
// corner of the frustum, but does not reject one that reaches into it.
bool RenderWorld::Frustum::Outside(const Vector3& c, float radius) const {
  for (const auto& p : planes)
    if (glm::dot(Vector3(p), c) + p.w < -radius) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Access and registration

RenderWorld::RenderWorld(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>()) {
  // Built once here because the sprite batches of every view point at these pictures instead of
  // copying them.
  BuildSpriteSheet();
}

RenderWorld::~RenderWorld() = default;

// Adds a world to the current engine on first use, with the headless backend until SetBackend is
// called. Find looks for one without creating it.
RenderWorld& RenderWorld::Get() {
  Engine& engine = Engine::Current();
  if (auto* w = engine.GetSystem<RenderWorld>()) return *w;
  return *engine.AddSystem(std::make_unique<RenderWorld>());
}

RenderWorld* RenderWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderWorld>() : nullptr;
}

// Matches on the material's present colour and shares it, so renderers of one colour can share a
// batch. Changing the returned material changes it for everyone who asked for that colour.
const MaterialPtr& RenderWorld::SolidMaterial(const Color& color) {
  for (const MaterialPtr& m : palette_)
    if (m->color == color) return m;
  return palette_.emplace_back(Material::Create(color));
}

const MaterialPtr& RenderWorld::PatternMaterial(const Color& color, DetailPattern pattern, float scale, float strength) {
  // One picture per pattern, made on first use; the search below compares its address, so it has
  // to stay the same object.
  std::shared_ptr<const Image>& picture = patterns_[static_cast<int>(pattern)];
  if (!picture) picture = MakeDetailTexture(pattern);
  // Scale and strength are compared exactly: 0.25 and 0.2501 give two materials and therefore
  // separate batches.
  for (const MaterialPtr& m : patterned_)
    if (m->color == color && m->detail == picture && m->detailScale == scale && m->detailStrength == strength) return m;
  MaterialPtr& m = patterned_.emplace_back(Material::Create(color));
  m->detail = picture;
  m->detailScale = scale;
  m->detailStrength = strength;
  return m;
}

void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // A null backend falls back to counting only, so backend_ is never null and Render need not
  // check it.
  backend_ = backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>();
}

void RenderWorld::SetScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

void RenderWorld::SetFramebufferSize(int width, int height) {
  framebufferW_ = std::max(1, width);
  framebufferH_ = std::max(1, height);
}

template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T* item) {
  // SIZE_MAX marks an item that is in no list, so adding it twice has no effect.
  if (item->slot_ != SIZE_MAX) return;
  item->slot_ = list.size();
  list.push_back(item);
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T* item) {
  std::size_t s = item->slot_;
  // Also catches an item that was never added, as SIZE_MAX is beyond any list size.
  if (s >= list.size() || list[s] != item) return;
  // The last item fills the hole, so removal takes constant time but changes the order: taking B
  // out of A, B, C, D leaves A, D, C.
  list[s] = list.back();
  list[s]->slot_ = s;
  list.pop_back();
  // Has to come last: when the item is itself the last one, the line that renumbers the moved item
  // has just written its slot again.
  item->slot_ = SIZE_MAX;
}

void RenderWorld::Register(MeshRenderer* r) {
  AddTo(renderers_, r);
  // The side arrays grow with the list so that one slot number indexes all three. The entry is
  // reset so no cached bounds are carried over.
  bounds_.resize(renderers_.size());
  drawn_.resize(renderers_.size());
  bounds_[r->slot_] = Bounds{};
}
void RenderWorld::Unregister(MeshRenderer* r) {
  const std::size_t s = r->slot_;
  // Checked before the side arrays shrink: a renderer that is not in the list would otherwise cost
  // them an entry that renderers_ keeps.
  if (s >= renderers_.size() || renderers_[s] != r) return;
  // The same move as in RemoveFrom, so the entries of the renderer that changes slot go along with
  // it.
  bounds_[s] = bounds_.back();
  bounds_.pop_back();
  drawn_[s] = drawn_.back();
  drawn_.pop_back();
  RemoveFrom(renderers_, r);
}
void RenderWorld::Register(ParticleSystem* p) { AddTo(particles_, p); }
void RenderWorld::Unregister(ParticleSystem* p) { RemoveFrom(particles_, p); }
void RenderWorld::Register(TrailRenderer* t) { AddTo(trails_, t); }
void RenderWorld::Unregister(TrailRenderer* t) { RemoveFrom(trails_, t); }
void RenderWorld::Register(LineRenderer* l) { AddTo(lines_, l); }
void RenderWorld::Unregister(LineRenderer* l) { RemoveFrom(lines_, l); }
void RenderWorld::Register(TextMesh* t) { AddTo(texts_, t); }
void RenderWorld::Unregister(TextMesh* t) { RemoveFrom(texts_, t); }

// Cameras and lights keep their order of registration, also on removal. mainCamera, the choice of
// the sun and cameras of equal depth all depend on that order.
void RenderWorld::Register(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderWorld::Unregister(Camera* c) { std::erase(cameras_, c); }
void RenderWorld::Register(Light* l) {
  if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void RenderWorld::Unregister(Light* l) { std::erase(lights_, l); }

Camera* RenderWorld::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

const MeshPtr& RenderWorld::Primitive(PrimitiveType type) {
  // One mesh per type, built on first use; renderers can only share a batch when they hold the
  // same mesh object.
  MeshPtr& slot = primitives_[static_cast<std::size_t>(type)];
  if (!slot) slot = MeshBuilder::Primitive(type);
  return slot;
}

const FontAtlas* RenderWorld::font() {
  // Set before loading, so a missing font is tried and reported once and not in every frame.
  if (!fontTried_) {
    fontTried_ = true;
    if (!font_.Load(FontAtlas::kDefaultFont)) Log::Warn("world text font {} missing; texts stay hidden", FontAtlas::kDefaultFont);
  }
  return font_.loaded() ? &font_ : nullptr;
}

// ---------------------------------------------------------------------------
// Cameras and views

bool RenderWorld::WantsRender(const Camera* c) const {
  // A window camera draws every frame. One with a picture needs a non-empty picture, and either
  // draws every frame or waits for a request, which Render clears once it is served.
  if (!c->targetImage) return true;
  return !c->targetImage->empty() && (c->renderEveryFrame || c->renderRequested_);
}

void RenderWorld::SetDrawing(bool drawing) {
  // target() dereferences idle_ unchecked while drawing is off, so it has to exist before the flag
  // changes.
  if (!drawing && !idle_) idle_ = std::make_unique<HeadlessRenderBackend>();
  drawing_ = drawing;
}

RenderBackend& RenderWorld::target() { return drawing_ ? *backend_ : *idle_; }

void RenderWorld::Render() {
  // Raised before any view is built, as batches are stamped with this number when they are used.
  ++frame_;
  stats_ = RenderStats{};
  RenderBackend& out = target();
  out.BeginFrame(framebufferW_, framebufferH_);

  // Picture cameras first, so the window's UI can show what they drew this frame.
  order_.clear();
  for (Camera* c : cameras_)
    if (WantsRender(c)) order_.push_back(c);
  // Insertion sort: stable, and no scratch memory (there are only a few cameras).
  auto before = [](const Camera* a, const Camera* b) {
    bool ta = a->targetImage != nullptr, tb = b->targetImage != nullptr;
    // Picture cameras come first whatever their depth: a picture camera of depth 5 draws before a
    // window camera of depth 0. Within each kind the lower depth draws first.
    return ta != tb ? ta : a->depth < b->depth;
  };
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j) std::swap(order_[j], order_[j - 1]);
  // All passes are filled before PrepareRenderers, which tests each renderer against several
  // cameras in one go.
  passes_.resize(order_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    CameraPass& pass = passes_[i];
    pass.view = order_[i]->drawnViewMatrix();
    pass.projection = order_[i]->projectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.frustum.Set(pass.viewProjection);
    pass.mask = order_[i]->cullingMask;
  }
  // The union of the cameras' masks; Prepare drops a renderer on any other layer before it touches
  // its transform.
  int layers = 0;
  for (const CameraPass& pass : passes_) layers |= pass.mask;
  PrepareRenderers(layers);
  Camera* main = mainCamera();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Camera* c = order_[i];
    // The main window camera has a view of its own, which the other cameras of the frame do not
    // overwrite; those reuse view_ in turn.
    RenderView& view = (c == main && !c->targetImage) ? mainView_ : view_;
    BuildView(*c, i, view);
    // The view only points at the batches, and the next BuildView empties their instances, so it
    // must be drawn now.
    out.DrawView(view);
    c->renderRequested_ = false;
    ++stats_.views;
  }

  DrawOverlay();
  out.EndFrame();
  stats_.drawCalls = out.drawCalls();
  // Looked at every 600 frames, so a batch goes after 600 to 1199 unused frames: one last used in
  // frame 1 survives frame 600 (599 frames old) and goes in frame 1200.
  if (frame_ % kBatchKeepFrames == 0) DropStaleBatches();
}

void RenderWorld::BuildView(Camera& camera, std::size_t index, RenderView& view) {
  // Views are reused, so their lists are emptied first; the vectors keep their storage.
  view.Clear();
  view.view = passes_[index].view;
  view.projection = passes_[index].projection;
  view.viewProjection = passes_[index].viewProjection;
  // Set before the steps at the end, which read it for the shadow centre, the order of blended
  // batches and the ribbons.
  view.cameraPosition = camera.transform()->position();
  view.clear = camera.clearFlags;
  view.background = camera.backgroundColor;
  view.target = camera.targetImage.get();
  view.width = view.target ? view.target->width : framebufferW_;
  view.height = view.target ? view.target->height : framebufferH_;
  view.settings = settings_;
  SetUpSun(camera, view);
  CollectBatches(camera, index, view);
  BuildSprites(camera, view);
}

void RenderWorld::SetUpSun(const Camera& camera, RenderView& view) {
  // Clears what the reused view held, so without a light the view reports no sun.
  view.sun = SunLight{};
  if (lights_.empty()) return;
  const Light& light = *lights_.front();
  SunLight& sun = view.sun;
  sun.present = true;
  sun.direction = glm::normalize(light.transform()->forward());
  sun.color = Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
  sun.shadows = light.shadows;
  sun.shadowStrength = light.shadowStrength;
  // The shadow map covers a sphere ahead of the camera; its centre snaps to
  // whole shadow-map texels so edges do not crawl while the camera turns.
  float radius = settings_.shadowDistance * 0.5f;
  // lookAt needs an up vector that is not parallel to the direction; within about 8 degrees of
  // vertical the world's forward takes over.
  Vector3 up = std::fabs(sun.direction.y) > 0.99f ? Vec3::forward : Vec3::up;
  Matrix4 rot = glm::lookAtLH(Vector3(0.0f), sun.direction, up);
  Vector3 center = view.cameraPosition + camera.transform()->forward() * radius;
  Vector3 lc = Vector3(rot * Vector4(center, 1.0f));
  // With a shadowDistance of 60 the radius is 30 and a texel 60 / 2048 = 0.0293 m, so a centre at
  // x = 1 snaps to 34 texels, 0.9961.
  float texel = 2 * radius / 2048.0f;
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  // Puts the centre halfway into the depth range: for radius 30 at 110 of 0 to 220. The sphere
  // then fills 80 to 140, which leaves 80 m towards the sun for objects outside it that still cast
  // shadows into it.
  Matrix4 lightView = glm::translate(Matrix4(1.0f), Vector3(-lc.x, -lc.y, -lc.z + radius + 80)) * rot;
  Matrix4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + 160);
  sun.viewProjection = lightProj * lightView;
}

// ---------------------------------------------------------------------------
// Mesh batches

std::size_t RenderWorld::BatchKeyHash::operator()(const BatchKey& k) const {
  auto a = reinterpret_cast<std::uintptr_t>(k.mesh), b = reinterpret_cast<std::uintptr_t>(k.material);
  // The shadow flag flips the lowest bit, so the casting and non-casting batch of one mesh and
  // material get different hashes.
  return (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x7F4A7C15ull + (a << 6) + (a >> 2)) ^ (k.castShadows ? 1u : 0u);
}

std::size_t RenderWorld::HintedBatch(const MeshRenderer& r) const {
  // The hint is only an index, and DropStaleBatches renumbers the batches, so the batch it names
  // is compared in full before it is used. Nothing is written here, which lets the prepare jobs
  // call it.
  if (r.batchHint_ >= batches_.size()) return SIZE_MAX;
  const DrawBatch& b = *batches_[r.batchHint_];
  return b.mesh == r.mesh && b.material == r.material && b.castShadows == r.castShadows ? r.batchHint_ : SIZE_MAX;
}

// May add a batch and writes the index, so it belongs on the frame's thread; jobs use HintedBatch.
std::size_t RenderWorld::BatchFor(MeshRenderer& r) {
  if (const std::size_t hinted = HintedBatch(r); hinted != SIZE_MAX) return hinted;
  BatchKey key{r.mesh.get(), r.material.get(), r.castShadows};
  auto it = batchIndex_.find(key);
  if (it == batchIndex_.end()) {
    auto batch = std::make_unique<DrawBatch>();
    // Holding the mesh and material keeps them alive, so the raw addresses in the key cannot come
    // to mean other objects while the batch exists.
    batch->mesh = r.mesh;
    batch->material = r.material;
    batch->castShadows = r.castShadows;
    // The index is the size before the push, the place the new batch is about to take.
    it = batchIndex_.emplace(key, batches_.size()).first;
    batches_.push_back(std::move(batch));
  }
  r.batchHint_ = it->second;
  return it->second;
}

// The skin's inverse binds with the rig's scale folded into their rows, kept
// by the renderer until its mesh or scale changes.
const std::vector<Matrix4>& RenderWorld::ScaledBinds(MeshRenderer& r) {
  const MeshSkin& skin = *r.mesh->skin;
  if (r.bindSkin_ == &skin && r.bindScale_ == r.skinScale && r.scaledBinds_.size() == skin.inverseBind.size())
    return r.scaledBinds_;
  r.bindSkin_ = &skin;
  r.bindScale_ = r.skinScale;
  r.scaledBinds_.resize(skin.inverseBind.size());
  for (std::size_t j = 0; j < skin.inverseBind.size(); ++j) {
    Matrix4 bind = skin.inverseBind[j];
    // Scales x, y and z of all four columns, translation included, and leaves w alone. This equals
    // scaling after the bind: a vertex that lands 0.5 from its joint lands 0.6 away with a
    // skinScale of 1.2.
    for (int c = 0; c < 4; ++c) bind[c] = Vector4(Vector3(bind[c]) * r.skinScale, bind[c].w);
    r.scaledBinds_[j] = bind;
  }
  return r.scaledBinds_;
}

// Books a prepared skinned renderer's `count` joint rows after the `rows` booked so
// far (its bones are current, so the rows can be written on any thread:
// WriteJoints only reads). The index of its first row.
float RenderWorld::AddJoints(const MeshRenderer& r, const Transform* tree, std::size_t count, std::size_t& rows) {
  const std::size_t first = rows;
  // Three rows per joint: two bodies of 20 joints start at rows 0 and 60 and need 120 in all.
  rows += count;
  skinJobs_.push_back({&r, first, tree});
  return static_cast<float>(first);
}

// Needs UpdateBones to have run for this renderer since its bones last moved: it takes
// scaledBinds_ as it stands and expects the world matrices to be cached.
void RenderWorld::WriteJoints(const MeshRenderer& r, Vector4* rows) {
  const MeshSkin& skin = *r.mesh->skin;
  const std::vector<Matrix4>& binds = r.scaledBinds_;
  // The bone list may be shorter than the skin's joints; the rest take the branch for a joint
  // without a bone.
  const std::size_t n = std::min(r.bones_.size(), binds.size());
  for (std::size_t j = 0; j < binds.size(); ++j) {
    // A joint without a bone stays at its rest place under the renderer.
    const Matrix4 bone = j < n && r.bones_[j] ? r.bones_[j]->localToWorldMatrix()
                                             : r.transform()->localToWorldMatrix() * glm::inverse(skin.inverseBind[j]);
    // Read from right to left: from the mesh into the joint's scaled rest space, then to where the
    // bone is now. The fourth row is always 0, 0, 0, 1 for such transforms, so three are enough.
    const Matrix4 m = bone * binds[j];
    rows[3 * j] = glm::row(m, 0);
    rows[3 * j + 1] = glm::row(m, 1);
    rows[3 * j + 2] = glm::row(m, 2);
  }
}

// The joint rows of the view's skinned renderers, over the engine's threads
// by tree when there are enough of them (the bones are where the prepare
// jobs left them), else in one go.
void RenderWorld::WriteAllJoints(RenderView& view) {
  const std::size_t n = skinJobs_.size();
  if (n == 0) return;
  WorkerPool* pool = Engine::HasCurrent() ? &Engine::Current().workers() : nullptr;
  // Taken after CollectBatches has sized the rows; a later resize could move them away from under
  // the jobs.
  Vector4* rows = view.jointRows.data();
  if (!pool || pool->threads() <= 1 || n < 2 * static_cast<std::size_t>(kMinSkinsPerJob)) {
    for (const SkinJob& s : skinJobs_) WriteJoints(*s.renderer, rows + s.firstRow);
    skinJobs_.clear();
    return;
  }
  // Each job writes the rows booked for its own renderers; these ranges do not overlap, so no lock
  // is needed.
  pool->RunByTree(
      skinJobs_, skinShares_, [](const SkinJob& s) { return s.tree; },
      [rows](const SkinJob& s) { WriteJoints(*s.renderer, rows + s.firstRow); });
  // The bookings hold for one view only, as row numbers start again at 0 in the next.
  skinJobs_.clear();
}

const RenderWorld::Bounds& RenderWorld::BoundsOf(std::size_t slot) {
  const MeshRenderer& r = *renderers_[slot];
  if (r.skinned() && r.bones_.front()) {
    // A body goes where its bones go (a ragdoll flies off its root): around the hips.
    Bounds& b = bounds_[slot];
    // Clears the key of the cached rigid bounds, so a renderer that stops being skinned gets them
    // computed afresh.
    b.mesh = nullptr;
    b.center = r.bones_.front()->position();
    // The quarter on top leaves room for limbs stretched beyond the modelled pose: a radius of 1
    // at skinScale 1 becomes 1.25.
    b.radius = r.mesh->boundsRadius * r.skinScale * 1.25f;
    return b;
  }
  const Transform* t = r.transform();
  const std::uint32_t version = t->worldVersion();
  Bounds& b = bounds_[slot];
  const Mesh& mesh = *r.mesh;
  // The mesh's address alone would miss bounds that were recalculated, so radius and centre are
  // compared as well.
  if (b.mesh == &mesh && b.version == version && b.meshRadius == mesh.boundsRadius && b.meshCenter == mesh.boundsCenter)
    return b;
  const Matrix4& m = t->localToWorldMatrix();
  b.center = Vector3(m * Vector4(mesh.boundsCenter, 1.0f));
  // The longest axis decides, so the sphere still covers a stretched mesh: radius 0.5 at scale 1,
  // 3, 1 becomes 1.5.
  const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
  b.radius = mesh.boundsRadius * scale;
  b.mesh = &mesh;
  b.meshCenter = mesh.boundsCenter;
  b.meshRadius = mesh.boundsRadius;
  b.version = version;
  return b;
}

// Transforms cache their world matrices lazily, so reading one writes it
// and its ancestors: two jobs may only read trees that share no transform.
// Renderers are shared out by the tree they hung in when last checked; a job
// hands back (untouched) those whose tree changed shape since, or whose bones
// hang under another root, and the frame's thread checks and prepares them
// after the jobs.
void RenderWorld::PrepareRenderers(int layers) {
  const std::size_t n = renderers_.size();
  WorkerPool* pool = Engine::HasCurrent() ? &Engine::Current().workers() : nullptr;
  // Alone, each view takes its renderers in one pass itself (SeenHere): a
  // pass ahead of the views would only add to it.
  prepared_ = false;
  // prepared_ is already false at this point, so CollectBatches goes through SeenHere for every
  // renderer.
  if (!pool || pool->threads() <= 1 || n <= static_cast<std::size_t>(kMinRenderersPerJob)) return;
  const std::size_t jobs = pool->treeJobs();
  // The lists only grow, and are cleared instead of freed, so later frames reuse their storage.
  if (prepareJobs_.size() < jobs) {
    prepareJobs_.resize(jobs);
    handedBack_.resize(jobs);
  }
  for (std::size_t k = 0; k < jobs; ++k) {
    prepareJobs_[k].clear();
    handedBack_[k].clear();
  }
  prepared_ = true;
  // A job's results do not depend on the job: the spread only keeps a tree
  // on the thread that wrote it.
  for (std::size_t slot = 0; slot < n; ++slot) prepareJobs_[pool->TreeJob(bounds_[slot].tree.root)].push_back(slot);
  // A job writes the bounds_ and drawn_ entries of its own slots and its own handedBack_ list; the
  // passes and batches are only read meanwhile.
  auto job = [this, layers](int k) {
    const auto j = static_cast<std::size_t>(k);
    for (std::size_t slot : prepareJobs_[j])
      if (!Prepare(slot, layers, true)) handedBack_[j].push_back(slot);
  };
  pool->Run(static_cast<int>(jobs), job);
  for (std::size_t k = 0; k < jobs; ++k)
    for (std::size_t slot : handedBack_[k]) {
      // The mark and the bone count are renewed before preparing, so a job can take this renderer
      // next frame if neither its tree nor its bones change.
      bounds_[slot].tree = TreeMark::Of(CommonRoot(*renderers_[slot]));
      bounds_[slot].bonesSet = renderers_[slot]->bonesSet_;
      Prepare(slot, layers, false);
    }
}

// Returns the root that the renderer and all its bones hang under, or null when a bone hangs under
// another one. Null bones are passed over.
const Transform* RenderWorld::CommonRoot(const MeshRenderer& r) {
  const Transform* root = r.transform()->root();
  if (!r.skinned()) return root;
  // A skeleton lists parents before children: a bone whose parent is the
  // bone the skin names has that bone's root, checked already.
  const std::vector<int>& parents = r.mesh->skin->parents;
  for (std::size_t j = 0; j < r.bones_.size(); ++j) {
    const Transform* bone = r.bones_[j];
    if (!bone) continue;
    const int p = j < parents.size() ? parents[j] : -1;
    // With hips, spine and head each directly below the one before, only the hips walk up to the
    // root. The p < j test makes sure the parent was checked earlier in this loop.
    if (p >= 0 && static_cast<std::size_t>(p) < j && r.bones_[static_cast<std::size_t>(p)] &&
        bone->parent() == r.bones_[static_cast<std::size_t>(p)])
      continue;
    if (bone->root() != root) return nullptr;
  }
  return root;
}

// The matrices are read just for the side effect: each read brings the cached world matrix up to
// date, so WriteJoints finds them ready. ScaledBinds refreshes the binds in the same step. Call it
// for skinned renderers only, as it dereferences the skin.
void RenderWorld::UpdateBones(MeshRenderer& r) {
  const std::size_t n = std::min(r.bones_.size(), ScaledBinds(r).size());
  for (std::size_t j = 0; j < n; ++j)
    if (r.bones_[j]) r.bones_[j]->localToWorldMatrix();
}

bool RenderWorld::Prepare(std::size_t slot, int layers, bool onJob) {
  MeshRenderer& r = *renderers_[slot];
  Bounds& b = bounds_[slot];
  // Settled first because BoundsOf dereferences the mesh. The warning is left to CollectBatches on
  // the frame's thread.
  b.incomplete = !r.mesh || !r.material;
  // The mask keeps the shift within 0 to 31, so layer 35 would count as layer 3.
  const int layer = 1 << (r.gameObject()->layer() & 31);
  if (b.incomplete || !(layers & layer)) {
    // Both masks are cleared so that last frame's bits do not get the renderer drawn or counted as
    // culled.
    b.shownBy = b.seenBy = 0;
    return true;
  }
  // Comes before the first read of a world matrix: such a read writes caches, and in a changed
  // tree another job could be writing the same ones.
  if (onJob && (!b.tree.Holds(r.transform()) || b.bonesSet != r.bonesSet_)) return false;
  // A skinned renderer's bounds come from its bones, so this call is what makes its own matrix
  // current; WriteJoints uses it for joints without a bone.
  r.transform()->localToWorldMatrix();
  BoundsOf(slot);
  std::uint32_t shownBy = 0, seenBy = 0;
  // Each camera has one bit, so being seen by cameras 0 and 2 gives 5. Cameras beyond
  // kPreparedCameras look for themselves through SeenHere.
  const std::size_t cameras = std::min(passes_.size(), kPreparedCameras);
  for (std::size_t i = 0; i < cameras; ++i) {
    if (!(passes_[i].mask & layer)) continue;
    shownBy |= 1u << i;
    if (!passes_[i].frustum.Outside(b.center, b.radius)) seenBy |= 1u << i;
  }
  b.shownBy = shownBy;
  b.seenBy = seenBy;
  // The instance and batch of an unseen renderer stay out of date, which is harmless as
  // CollectBatches skips it on seenBy before reading them.
  if (!seenBy) return true;
  const bool skinned = r.skinned();
  if (skinned) UpdateBones(r);
  b.jointRows = skinned ? 3 * r.scaledBinds_.size() : 0;
  drawn_[slot] = InstanceOf(r);
  // SIZE_MAX here means the hint failed; CollectBatches then calls BatchFor, as a job must not add
  // batches.
  b.batch = HintedBatch(r);
  return true;
}

// A view's own look at a renderer, on the frame's thread, when no pass
// prepared it for this camera.
inline bool RenderWorld::SeenHere(std::size_t slot, const Camera& camera, const Frustum& frustum) {
  MeshRenderer& r = *renderers_[slot];
  if (!r.mesh || !r.material) {
    Log::Once("render.renderer.incomplete", "a MeshRenderer has no mesh or material; it is not drawn");
    return false;
  }
  if (!(camera.cullingMask & (1 << (r.gameObject()->layer() & 31)))) return false;
  const Bounds& b = BoundsOf(slot);
  // Tested before the bones are updated, so a body out of view costs no more than its bounds.
  if (frustum.Outside(b.center, b.radius)) {
    ++stats_.culled;
    return false;
  }
  const bool skinned = r.skinned();
  if (skinned) UpdateBones(r);
  // UpdateBones has just sized scaledBinds_, so this counts three rows for each joint; 0 marks a
  // rigid mesh.
  bounds_[slot].jointRows = skinned ? 3 * r.scaledBinds_.size() : 0;
  return true;
}

InstanceData RenderWorld::InstanceOf(const MeshRenderer& r) {
  return {r.transform()->localToWorldMatrix(), TintOf(r), SkinOf(r)};
}

void RenderWorld::CollectBatches(const Camera& camera, std::size_t index, RenderView& view) {
  // Only batches the previous view filled hold instances, so the others need no visit.
  for (std::size_t i : usedBatches_) batches_[i]->instances.clear();
  usedBatches_.clear();
  const bool prepared = prepared_ && index < kPreparedCameras;
  const std::uint32_t bit = prepared ? 1u << index : 0u;
  const Frustum frustum = passes_[index].frustum;  // a local copy stays in registers through the stores below
  std::size_t jointRows = 0;
  for (std::size_t slot = 0; slot < renderers_.size(); ++slot) {
    if (prepared) {
      // The slot's own entry only: most renderers are not in this view.
      const Bounds& b = bounds_[slot];
      if (b.incomplete) {
        Log::Once("render.renderer.incomplete", "a MeshRenderer has no mesh or material; it is not drawn");
        continue;
      }
      if (!(b.seenBy & bit)) {
        // Shown but not seen means outside the frustum; a renderer on a layer this camera ignores
        // is not counted as culled.
        if (b.shownBy & bit) ++stats_.culled;
        continue;
      }
    } else if (!SeenHere(slot, camera, frustum)) {
      continue;
    }
    Bounds& bounds = bounds_[slot];
    // Without preparation the stored batch may date from an earlier frame and is looked up again.
    // A batch found here also serves the frame's later prepared views.
    if (!prepared || bounds.batch == SIZE_MAX) bounds.batch = BatchFor(*renderers_[slot]);
    DrawBatch& batch = *batches_[bounds.batch];
    // Has to precede the push: an empty batch is one this view has not used yet, so each is listed
    // once.
    if (batch.instances.empty()) usedBatches_.push_back(bounds.batch);
    if (prepared) {
      batch.instances.push_back(drawn_[slot]);
    } else {
      batch.instances.push_back(InstanceOf(*renderers_[slot]));
    }
    // Row numbers differ from view to view, so they go into the view's copy of the instance and
    // not into drawn_.
    if (bounds.jointRows) batch.instances.back().skin.x = AddJoints(*renderers_[slot], bounds.tree.root, bounds.jointRows, jointRows);
  }
  // Sized once all rows are booked and before any are written, as the writers work through a plain
  // pointer.
  view.jointRows.resize(jointRows);
  WriteAllJoints(view);
  for (std::size_t i : usedBatches_) {
    DrawBatch& b = *batches_[i];
    b.lastUsedFrame = frame_;
    (b.material->transparent() ? view.transparent : view.opaque).push_back(&b);
    ++stats_.batches;
    stats_.instances += static_cast<int>(b.instances.size());
    stats_.triangles += static_cast<int>(b.instances.size() * b.mesh->triangleCount());
  }
  // Blended batches back to front (by their first instance), so nearer glass covers farther.
  Vector3 eye = view.cameraPosition;
  // Batches in usedBatches_ have at least one instance, so front() exists. Column 3 of the model
  // matrix is its position. Instances inside a batch stay in slot order.
  auto dist = [&](const DrawBatch* b) { return glm::distance(Vector3(b->instances.front().model[3]), eye); };
  std::sort(view.transparent.begin(), view.transparent.end(),
            [&](const DrawBatch* a, const DrawBatch* b) { return dist(a) > dist(b); });
}

void RenderWorld::DropStaleBatches() {
  // Closes the gaps in place, keeping the order; the resize below then drops the leftover tail.
  std::size_t kept = 0;
  for (auto& b : batches_)
    if (frame_ - b->lastUsedFrame < kBatchKeepFrames || !b->instances.empty()) batches_[kept++] = std::move(b);
  if (kept == batches_.size()) return;
  batches_.resize(kept);
  // Positions have shifted, so the index is built anew. The renderers' hints may now be wrong too,
  // which HintedBatch notices.
  batchIndex_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const DrawBatch& b = *batches_[i];
    batchIndex_.emplace(BatchKey{b.mesh.get(), b.material.get(), b.castShadows}, i);
  }
  // These are positions as well; the next CollectBatches uses them to find the instances it must
  // clear.
  usedBatches_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i)
    if (!batches_[i]->instances.empty()) usedBatches_.push_back(i);
}

// ---------------------------------------------------------------------------
// Sprites: particles, ribbons (trails, lines), world text

void RenderWorld::EndSpriteBatch(RenderView& view, const Image* picture, bool additive, std::uint32_t firstIndex) {
  auto end = static_cast<std::uint32_t>(view.spriteIndices.size());
  // Covers the indices added since firstIndex: from 12 to 30 makes a batch of 18, three quads. If
  // nothing was added there is no batch.
  if (end > firstIndex) view.spriteBatches.push_back({picture, additive, firstIndex, end - firstIndex});
}

// All sprites share one vertex and one index list, and each kind becomes a range of it. The order
// is the drawing order: covering particles, ribbons, texts, then glowing particles.
void RenderWorld::BuildSprites(const Camera& camera, RenderView& view) {
  Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  auto mark = [&] { return static_cast<std::uint32_t>(view.spriteIndices.size()); };
  std::uint32_t first = mark();
  AddParticles(view, right, up, false);
  EndSpriteBatch(view, &spriteSheet_, false, first);
  first = mark();
  AddRibbons(view, view.cameraPosition);
  EndSpriteBatch(view, &white_, false, first);
  first = mark();
  AddTexts(view, right, up);
  // AddTexts adds nothing without a loaded font, so skipping the batch leaves no indices behind.
  if (font_.loaded()) EndSpriteBatch(view, &font_.image(), false, first);
  first = mark();
  AddParticles(view, right, up, true);
  EndSpriteBatch(view, &spriteSheet_, true, first);
}

namespace {

void PushQuad(RenderView& view, const Vector3 corners[4], const Vector2& uv0, const Vector2& uv1, const Vector4& color) {
  // Taken before the vertices go in: with 8 vertices present the triangles are 8, 9, 10 and 8, 10,
  // 11. Corners run bottom left, bottom right, top right, top left, and uv0 is the picture's top
  // left.
  auto base = static_cast<std::uint32_t>(view.spriteVertices.size());
  view.spriteVertices.push_back({corners[0], {uv0.x, uv1.y}, color});
  view.spriteVertices.push_back({corners[1], {uv1.x, uv1.y}, color});
  view.spriteVertices.push_back({corners[2], {uv1.x, uv0.y}, color});
  view.spriteVertices.push_back({corners[3], {uv0.x, uv0.y}, color});
  view.spriteIndices.insert(view.spriteIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void RenderWorld::AddParticles(RenderView& view, const Vector3& right, const Vector3& up, bool additive) {
  for (const ParticleSystem* ps : particles_) {
    const ParticleSettings& s = ps->settings;
    if (s.additive != additive) continue;
    // The enum's order must match the cells in BuildSpriteSheet: Spark is 1 and takes u from 1/3
    // to 2/3.
    float cell = static_cast<float>(static_cast<int>(s.sprite));
    Vector2 uv0(cell / 3.0f, 0.0f), uv1((cell + 1) / 3.0f, 1.0f);
    for (const Particle& p : ps->particles()) {
      float t = p.age / p.lifetime;
      // Size 0.3 with an endSize of 0.5 is at factor 0.75 halfway through its life, a half width
      // of 0.1125. Spawn keeps lifetime at 0.01 or more, so the division above holds.
      float half = 0.5f * p.size * Mathf::LerpUnclamped(1, s.endSize, t);
      Vector4 color = p.color;
      color.a *= Mathf::LerpUnclamped(1, s.endAlpha, t);
      Vector3 r = right * half, u = up * half;
      const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      PushQuad(view, corners, uv0, uv1, color);
    }
    // Added once per view, so two cameras count the same particles twice.
    stats_.particles += ps->particleCount();
  }
}

void RenderWorld::AddRibbons(RenderView& view, const Vector3& cameraPos) {
  for (const TrailRenderer* t : trails_) {
    ribbonPoints_.clear();
    ribbonWidths_.clear();
    ribbonColors_.clear();
    const auto& pts = t->points();
    for (std::size_t i = pts.size(); i-- > 0;) {  // newest first: width and colour start at the object
      // 0 at birth and 1 when the point's time is up: with time 2 and clock 10, a point born at 9
      // is at 0.5. A time of 0 or less counts as fully aged.
      float age = t->time > 0 ? Mathf::Clamp01((t->clock_ - pts[i].born) / t->time) : 1.0f;
      ribbonPoints_.push_back(pts[i].position);
      ribbonWidths_.push_back(Mathf::Lerp(t->startWidth, t->endWidth, age));
      ribbonColors_.push_back(ToVec4(Color::Lerp(t->startColor, t->endColor, age)));
    }
    AddRibbon(view, cameraPos, 0, ribbonPoints_.size());
  }
  for (const LineRenderer* l : lines_) {
    ribbonPoints_.clear();
    ribbonWidths_.clear();
    ribbonColors_.clear();
    std::size_t n = l->positions.size();
    const Matrix4& m = l->transform()->localToWorldMatrix();
    // A loop visits its first point again at the end, so 4 points make 5; with fewer than 3 there
    // is nothing to close.
    for (std::size_t i = 0; i < n + (l->loop && n > 2 ? 1 : 0); ++i) {
      const Vector3& p = l->positions[i % n];
      // Runs from 0 to 1 over the listed points, by number and not by length: four points get 0,
      // 1/3, 2/3 and 1. A single point avoids dividing by zero.
      float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
      ribbonPoints_.push_back(l->useWorldSpace ? p : Vector3(m * Vector4(p, 1.0f)));
      ribbonWidths_.push_back(Mathf::Lerp(l->startWidth, l->endWidth, f));
      ribbonColors_.push_back(ToVec4(Color::Lerp(l->startColor, l->endColor, f)));
    }
    AddRibbon(view, cameraPos, 0, ribbonPoints_.size());
  }
}

void RenderWorld::AddRibbon(RenderView& view, const Vector3& cameraPos, std::size_t first, std::size_t count) {
  // One point has no direction and cannot form a strip.
  if (count < 2) return;
  auto base = static_cast<std::uint32_t>(view.spriteVertices.size());
  for (std::size_t i = first; i < first + count; ++i) {
    const Vector3& p = ribbonPoints_[i];
    // Runs from the previous point to the next, so the ribbon bends evenly at a corner; at either
    // end the point itself stands in for the missing neighbour.
    Vector3 tangent = ribbonPoints_[std::min(i + 1, first + count - 1)] - ribbonPoints_[i > first ? i - 1 : first];
    // At right angles to both the ribbon and the line to the eye, which turns its flat side to the
    // camera; half the width goes to each side.
    Vector3 side = Vec3::Normalize(glm::cross(tangent, cameraPos - p)) * (0.5f * ribbonWidths_[i]);
    view.spriteVertices.push_back({p - side, {0.5f, 0.5f}, ribbonColors_[i]});
    view.spriteVertices.push_back({p + side, {0.5f, 0.5f}, ribbonColors_[i]});
  }
  // Point k owns vertices base + 2k and the one after. Each pair of neighbouring points gives two
  // triangles, so 3 points make 12 indices.
  for (std::uint32_t k = 0; k + 1 < count; ++k) {
    std::uint32_t a = base + 2 * k;
    view.spriteIndices.insert(view.spriteIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void RenderWorld::AddTexts(RenderView& view, const Vector3& right, const Vector3& up) {
  // Returns before asking for the font, so a world without texts does not load it here.
  if (texts_.empty()) return;
  const FontAtlas* atlas = font();
  if (!atlas) return;
  const float ph = atlas->pixelHeight();
  for (TextMesh* t : texts_) {
    // The layout is in atlas pixels and independent of the camera, so it is redone only when the
    // text is marked dirty.
    if (t->dirty_) {
      t->glyphs_.clear();
      t->width_ = atlas->Layout(t->text_, t->glyphs_);
      t->dirty_ = false;
    }
    const Transform* tr = t->transform();
    // World units per atlas pixel: a characterSize of 0.5 at 32 pixels gives 1/64. Only the
    // object's x scale counts, so letters keep their proportions.
    float s = t->characterSize / ph * tr->lossyScale().x;
    Vector3 r = (t->billboard ? right : tr->right()) * s, u = (t->billboard ? up : tr->up()) * s;
    Vector3 origin = tr->position();
    Vector4 color = ToVec4(t->color);
    // Centred on the object: half the width to the left, the baseline a third of a line down.
    float dx = -0.5f * t->width_, dy = -0.35f * ph;
    auto glyphs = [&](const Vector3& from, const Vector4& tint) {
      for (const GlyphQuad& g : t->glyphs_) {
        // Layout y grows downwards and the up vector points the other way, hence the minus.
        auto at = [&](float x, float y) { return from + r * (x + dx) + u * (-y + dy); };
        const Vector3 corners[4] = {at(g.x0, g.y1), at(g.x1, g.y1), at(g.x1, g.y0), at(g.x0, g.y0)};
        PushQuad(view, corners, {g.u0, g.v0}, {g.u1, g.v1}, tint);
      }
    };
    if (t->outline.a > 0) {
      // Eight shifted copies under the glyphs; sprites keep their order, so the text lies on top.
      Vector4 rim = ToVec4(t->outline);
      // The rim fades along with the text; each outlined text costs nine times its glyph quads.
      rim.a *= color.a;
      const float w = t->outlineWidth * ph;
      static constexpr float kRing[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
      for (const auto& k : kRing) glyphs(origin + r * (k[0] * w) + u * (k[1] * w), rim);
    }
    glyphs(origin, color);
  }
}

void RenderWorld::BuildSpriteSheet() {
  white_ = Image(1, 1);
  // One white pixel: ribbons sample its middle, so only their vertex colours show.
  std::fill(white_.rgba.begin(), white_.rgba.end(), 255);
  white_.name = "white";
  white_.Touch();
  spriteSheet_ = Image(kSpriteCell * 3, kSpriteCell);
  spriteSheet_.name = "particles";
  for (int y = 0; y < kSpriteCell; ++y) {
    for (int x = 0; x < kSpriteCell; ++x) {
      // Cell coordinates in -1..1, y up.
      float u = (static_cast<float>(x) + 0.5f) / kSpriteCell * 2 - 1;
      float v = 1 - (static_cast<float>(y) + 0.5f) / kSpriteCell * 2;
      float r = std::sqrt(u * u + v * v);
      float dot = Mathf::Clamp01(1 - r);
      // Smooths the falloff so the dot has no hard centre or rim: 0.25 becomes 0.156 and 0.5 stays
      // 0.5.
      dot = dot * dot * (3 - 2 * dot);
      float core = Mathf::Clamp01(1 - r * 2.2f);
      // The product u * v is near 0 only along the axes, which leaves four thin rays: 0.55 at u =
      // 0.5, v = 0, but 0 at u = v = 0.2. The core above ends at a radius of about 0.45.
      float rays = Mathf::Clamp01(1 - std::fabs(u * v) * 40 - r * 0.9f);
      float spark = std::max(core, rays);
      float hx = u * 1.25f, hy = v * 1.25f + 0.25f;  // heart curve, point down
      // Negative inside the heart and positive outside; the factor 12 below makes it solid from
      // -1/12 on and gives a soft edge in between.
      float f = std::pow(hx * hx + hy * hy - 1, 3.0f) - hx * hx * hy * hy * hy;
      float heart = Mathf::Clamp01(-f * 12);
      const float cells[3] = {dot, spark, heart};
      for (int c = 0; c < 3; ++c) {
        std::uint8_t* p = spriteSheet_.pixel(c * kSpriteCell + x, y);
        // The colour stays white and the shape goes into alpha, so a particle's own colour tints
        // it. The 0.5 rounds to the nearest step.
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(cells[c] * 255.0f + 0.5f);
      }
    }
  }
  spriteSheet_.Touch();
}

// ---------------------------------------------------------------------------
// UI overlay and screenshots

void RenderWorld::DrawOverlay() {
  // Asked for each frame until a UI source turns up, then kept; until then no overlay is drawn.
  if (!ui_) ui_ = Engine::Current().GetSystem<UiOverlaySource>();
  if (!ui_) return;
  // The UI is laid out in screen size, while BeginFrame was given the framebuffer's size; the two
  // are set separately.
  const UiDrawList& list = ui_->BuildDrawList(screenW_, screenH_);
  stats_.uiBatches = static_cast<int>(list.batches.size());
  target().DrawOverlay(list);
}

bool RenderWorld::SaveScreenshot(const std::filesystem::path& file) {
  Image shot;
  // Reads backend_ and not target(), so with drawing off it still asks the real backend for its
  // last finished frame. The headless backend has none, and then no file is written.
  if (!backend_->ReadFrame(shot)) return false;
  return PngFile::Save(shot, file);
}

}  // namespace wb
