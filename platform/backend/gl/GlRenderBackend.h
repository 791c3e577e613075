#pragma once
// The GPU backend (OpenGL 3.3 core through libepoxy). Needs a current GL
// context (the SDL window makes one). Each window frame is drawn into a
// multisampled off-screen buffer, resolved, then copied to the window, so the
// last frame can still be read back after the swap (screenshots at exit).
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlShaders.h"
#include "platform/render/RenderBackend.h"

namespace wb::gl {

class GlRenderBackend : public RenderBackend {
 public:
  // Null (and a log line) when the context is too old or a program fails.
  // `samples`: multisampling of the window's frame (0 off; capped by the GPU).
  static std::unique_ptr<GlRenderBackend> Create(int samples = 4);
  ~GlRenderBackend() override;

  bool headless() const override { return false; }
  void BeginFrame(int framebufferWidth, int framebufferHeight) override;
  void DrawView(const RenderView& view) override;
  void DrawOverlay(const UiDrawList& list) override;
  void EndFrame() override;
  bool ReadFrame(Image& out) override;
  int drawCalls() const override { return drawCalls_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint skinVbo = 0;  // joints and weights of a skinned mesh
    GLsizei indexCount = 0;
    bool skinned = false;
  };
  struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
    int width = 0, height = 0;
    int lastUsed = 0;
  };
  struct Target {  // colour + depth render buffers of one size
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };

  GlRenderBackend() = default;
  bool Init();
  void EnsureTarget(Target& t, int width, int height, int samples, bool withDepth);
  void FreeTarget(Target& t);
  GpuMesh& MeshFor(const MeshPtr& mesh);
  GLuint TextureFor(const Image& image);
  // The UI font atlas: only its alpha goes up (one byte a texel), without
  // mipmaps, since glyphs are baked at the size they are drawn.
  GLuint CoverageTextureFor(const Image& image);
  GpuTexture& TextureEntry(const Image& image, bool& stale);
  void UploadInstances(const RenderView& view);
  void UploadJoints(const RenderView& view);
  void UploadSkin(GpuMesh& g, const Mesh& mesh);
  void BindInstances(std::size_t firstInstance);
  void DrawShadowMap(const RenderView& view);
  void DrawSky(const RenderView& view);
  void DrawBatches(const RenderView& view, const std::vector<const DrawBatch*>& batches,
                   const std::vector<std::size_t>& offsets);
  void DrawSprites(const RenderView& view);
  void SetSkyLayers(GLuint program, const RenderSettings& settings);
  void BindDetail(GLuint program, const Material& material);
  void ReadTarget(const Target& t, Image& out);
  void PurgeCaches();

  Programs programs_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Image*, GpuTexture> textures_;
  GLuint instanceVbo_ = 0;
  GLuint jointTexture_ = 0;          // RGBA32F rows of the view's joint matrices
  std::vector<Vector4> jointScratch_;  // padded to whole texture rows
  std::vector<InstanceData> instanceScratch_;
  std::vector<std::uint8_t> coverageScratch_;  // the atlas's alpha, reused
  std::vector<std::size_t> opaqueOffsets_, transparentOffsets_;  // first instance of each batch
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  Image white_;          // stands in for solid-colour UI batches
  GLuint emptyVao_ = 0;  // the sky draws from gl_VertexID alone
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 2048;
  Target msaa_, resolved_, picture_;
  int samples_ = 4;
  int fbWidth_ = 0, fbHeight_ = 0;
  bool haveFrame_ = false;
  int drawCalls_ = 0;
  int frame_ = 0;
};

}  // namespace wb::gl
