#pragma once
// The renderer's engine system. Components register while enabled; once per
// frame (Render hook) it builds each camera's view (culling, batching by mesh
// and material, instance data, sprite triangles), hands it to the backend, and
// draws the UI overlay on top. The backend is headless until the window
// runner installs the GPU one.
//
// Sections of RenderWorld.cpp: access and registration; cameras and views;
// mesh batches; sprites (particles, ribbons, text); UI and screenshots.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/render/DetailTexture.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderView.h"

namespace wb {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class TrailRenderer;
class UiOverlaySource;

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderWorld() override;
  // The current engine's render world, added (headless backend) on first use.
  static RenderWorld& Get();
  static RenderWorld* Find();  // null when none was added

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // Off, the frame is built as ever but handed to a headless backend: the
  // world runs exactly as drawn, without the cost of drawing.
  void SetDrawing(bool drawing);
  bool drawing() const { return drawing_; }
  RenderSettings& settings() { return settings_; }

  // Window size in screen points (what pointer positions use) and the size of
  // its drawing surface in pixels (larger on high-density displays).
  void SetScreenSize(int width, int height);
  void SetFramebufferSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  Camera* mainCamera() const;
  const MeshPtr& Primitive(PrimitiveType type);
  // One material per plain colour, shared by every renderer that asks,
  // so that look-alike objects draw together. Never change what it returns.
  const MaterialPtr& SolidMaterial(const Color& color);
  // The same with a surface picture laid on (one picture per pattern, made
  // on first use); `scale` is its repeats a metre.
  const MaterialPtr& PatternMaterial(const Color& color, DetailPattern pattern, float scale = 0.25f,
                                     float strength = 0.5f);
  // The world-text font, loaded on first use; null if the font file is missing.
  const FontAtlas* font();

  void Render() override;
  void OnSceneChanged() override {}
  const RenderStats& stats() const { return stats_; }
  // The main camera's view as last built (tests look at what would be drawn);
  // its batches are shared, so it is exact until another camera's view is built.
  const RenderView& mainView() const { return mainView_; }
  // Saves the last window frame as PNG; false when the backend has no pixels.
  bool SaveScreenshot(const std::filesystem::path& file);

  void Register(MeshRenderer* r);
  void Unregister(MeshRenderer* r);
  void Register(Camera* c);
  void Unregister(Camera* c);
  void Register(Light* l);
  void Unregister(Light* l);
  void Register(ParticleSystem* p);
  void Unregister(ParticleSystem* p);
  void Register(TrailRenderer* t);
  void Unregister(TrailRenderer* t);
  void Register(LineRenderer* l);
  void Unregister(LineRenderer* l);
  void Register(TextMesh* t);
  void Unregister(TextMesh* t);
  std::uint32_t NextParticleSeed() { return 0x9E3779B9u * ++particleSeeds_ | 1u; }

 private:
  struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool castShadows;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const;
  };

  // A renderer's world bounding sphere, kept while neither its transform nor
  // its mesh (or the mesh's own bounds) changed: most of a level stands still.
  struct Bounds {
    const Mesh* mesh = nullptr;
    std::uint32_t version = 0;
    Vector3 meshCenter{0.0f};
    float meshRadius = -1;
    Vector3 center{0.0f};
    float radius = 0;
    // This frame's cameras (bit i: order_[i]) whose layers show it, and those
    // of them it is inside the view of.
    std::uint32_t shownBy = 0, seenBy = 0;
    bool incomplete = false;  // no mesh or no material
    // The tree its transforms hung in when last checked (its root says which
    // job prepares it), and the bones it had then.
    TreeMark tree;
    std::uint32_t bonesSet = 0;
    // Once it is in some view: its batch (SIZE_MAX: to be looked up) and the
    // joint rows it takes (0 when rigid); its instance is in drawn_.
    std::size_t batch = SIZE_MAX;
    std::size_t jointRows = 0;
  };
  const Bounds& BoundsOf(std::size_t slot);

  struct Frustum {
    Vector4 planes[6];
    void Set(const Matrix4& viewProjection);
    bool Outside(const Vector3& c, float radius) const;
  };
  // One camera of this frame, as its view and culling need it.
  struct CameraPass {
    Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Frustum frustum;
    int mask = 0;
  };
  // Cameras beyond this many are culled on the frame's thread.
  static constexpr std::size_t kPreparedCameras = 32;

  // Once a frame with worker threads, before any view: the renderers some
  // camera shows get their world matrix and bounds made current and are
  // culled against every camera; those some camera sees get their bones made
  // current and their instance taken. Building the views then only reads.
  // Shared out by scene root (see CommonRoot).
  void PrepareRenderers(int layers);
  // On a job: false, having touched no transform, when the renderer's tree
  // is not known to be the one it was handed out by.
  bool Prepare(std::size_t slot, int layers, bool onJob);
  // The root of every transform a renderer's preparation reads, or null when
  // its bones hang under another root. Reads only parent links.
  static const Transform* CommonRoot(const MeshRenderer& r);
  static void UpdateBones(MeshRenderer& r);
  [[gnu::always_inline]] bool SeenHere(std::size_t slot, const Camera& camera, const Frustum& frustum);

  bool WantsRender(const Camera* c) const;
  void BuildView(Camera& camera, std::size_t index, RenderView& view);
  void SetUpSun(const Camera& camera, RenderView& view);
  void CollectBatches(const Camera& camera, std::size_t index, RenderView& view);
  std::size_t BatchFor(MeshRenderer& r);
  // The batch the renderer joined last, while it still fits; else SIZE_MAX.
  std::size_t HintedBatch(const MeshRenderer& r) const;
  static InstanceData InstanceOf(const MeshRenderer& r);
  // Books a skinned renderer's joint rows in the view; the index of its
  // first row. WriteAllJoints fills every booked row, on the worker threads.
  float AddJoints(const MeshRenderer& r, const Transform* tree, std::size_t count, std::size_t& rows);
  static const std::vector<Matrix4>& ScaledBinds(MeshRenderer& r);
  static void WriteJoints(const MeshRenderer& r, Vector4* rows);
  void WriteAllJoints(RenderView& view);
  void DropStaleBatches();
  void BuildSprites(const Camera& camera, RenderView& view);
  void AddParticles(RenderView& view, const Vector3& right, const Vector3& up, bool additive);
  void AddRibbons(RenderView& view, const Vector3& cameraPos);
  void AddRibbon(RenderView& view, const Vector3& cameraPos, std::size_t first, std::size_t count);
  void AddTexts(RenderView& view, const Vector3& right, const Vector3& up);
  void EndSpriteBatch(RenderView& view, const Image* picture, bool additive, std::uint32_t firstIndex);
  void DrawOverlay();
  void BuildSpriteSheet();
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item);

  std::unique_ptr<RenderBackend> backend_;
  RenderBackend& target();
  std::unique_ptr<RenderBackend> idle_;  // takes the frames while drawing is off
  bool drawing_ = true;
  RenderSettings settings_;
  int screenW_ = 1280, screenH_ = 720;
  int framebufferW_ = 1280, framebufferH_ = 720;
  int frame_ = 0;

  std::vector<MeshRenderer*> renderers_;
  std::vector<Bounds> bounds_;  // beside renderers_, slot for slot
  // Beside them too: each renderer's instance as its preparation left it, so
  // the views copy from one array instead of visiting every renderer.
  std::vector<InstanceData> drawn_;
  // This frame's renderers were prepared on jobs: Bounds' view bits, batch and
  // joint rows and drawn_ are this frame's for the first kPreparedCameras views.
  bool prepared_ = false;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
  std::vector<LineRenderer*> lines_;
  std::vector<TextMesh*> texts_;
  std::vector<Camera*> order_;  // cameras of this frame, by depth (scratch)
  std::vector<CameraPass> passes_;  // beside order_

  std::vector<MaterialPtr> palette_;  // SolidMaterial's, searched only while building
  std::vector<MaterialPtr> patterned_;  // PatternMaterial's, likewise
  std::unordered_map<int, std::shared_ptr<const Image>> patterns_;
  std::vector<std::unique_ptr<DrawBatch>> batches_;
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex_;
  std::vector<std::size_t> usedBatches_;  // batches with instances in the view being built
  struct SkinJob {
    const MeshRenderer* renderer;
    std::size_t firstRow;
    const Transform* tree;  // its root, when prepared on a job
  };
  std::vector<SkinJob> skinJobs_;  // skinned renderers of the view being built
  std::vector<std::vector<SkinJob>> skinShares_;  // the same, by job
  // Renderer slots of each preparing job, and those it handed back.
  std::vector<std::vector<std::size_t>> prepareJobs_, handedBack_;
  static constexpr int kMinRenderersPerJob = 64;
  static constexpr int kMinSkinsPerJob = 16;  // fewer are not worth waking a thread for

  RenderView view_;      // scratch for cameras other than the main one
  RenderView mainView_;
  RenderStats stats_;
  std::vector<Vector3> ribbonPoints_;  // scratch
  std::vector<float> ribbonWidths_;
  std::vector<Vector4> ribbonColors_;

  std::array<MeshPtr, 8> primitives_{};
  FontAtlas font_;
  bool fontTried_ = false;
  Image spriteSheet_;  // particle pictures: dot, spark, heart side by side
  Image white_;        // 1 x 1, for ribbons
  UiOverlaySource* ui_ = nullptr;
  std::uint32_t particleSeeds_ = 0;
};

}  // namespace wb
