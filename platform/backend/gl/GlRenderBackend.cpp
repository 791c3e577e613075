/*
 * Draws frames with OpenGL 3.3 into an off-screen buffer and copies the result to the window. A
 * frame runs from BeginFrame through DrawView for each view and DrawOverlay for the interface to
 * EndFrame, which resolves the samples and keeps a copy for ReadFrame. Each view uploads its
 * instances and joints once, and the shadow, opaque and transparent passes read them by offset.
 * Meshes and pictures are uploaded on first use, cached by address and dropped by a periodic
 * purge. The passes share GL state, so their order matters, and the context must be current for
 * every call.
 */
#include "platform/backend/gl/GlRenderBackend.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"

namespace wb::gl {

namespace {

// These setters write to the program in use, so glUseProgram must come first. A name the program
// lacks gives location -1, which GL ignores without an error.
void SetVec3(GLuint p, const char* name, const Vector3& v) { glUniform3f(glGetUniformLocation(p, name), v.x, v.y, v.z); }
void SetColor(GLuint p, const char* name, const Color& c) { glUniform3f(glGetUniformLocation(p, name), c.r, c.g, c.b); }
void SetMat4(GLuint p, const char* name, const Matrix4& m) {
  glUniformMatrix4fv(glGetUniformLocation(p, name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetInt(GLuint p, const char* name, int v) { glUniform1i(glGetUniformLocation(p, name), v); }

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(int samples) {
  // The version is counted as ten times the major number plus the minor: 3.3 is 33, and a 2.1
  // context gives 21 and is refused.
  if (epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 is needed; this context offers {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
  b->samples_ = samples;
  if (!b->Init()) return nullptr;
  return b;
}

bool GlRenderBackend::Init() {
  if (!BuildPrograms(programs_)) return false;
  // One opaque white pixel, bound by DrawOverlay for batches that have no picture of their own.
  white_ = Image(1, 1);
  std::fill(white_.rgba.begin(), white_.rgba.end(), 255);
  white_.Touch();
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  glGenTextures(1, &jointTexture_);
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  // The texels are joint data, not colours, so neighbours must not be blended. The default
  // minifying filter would also expect mipmaps, which this texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Sprites and UI: one dynamic vertex and index buffer each.
  auto makeDynamic = [](GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  };
  // Leaves the new vertex array bound, so the attribute calls that follow are recorded in it,
  // together with its index buffer.
  makeDynamic(spriteVao_, spriteVbo_, spriteIbo_);
  GLsizei ss = sizeof(SpriteVertex);
  glEnableVertexAttribArray(kSpritePosition);
  glVertexAttribPointer(kSpritePosition, 3, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(kSpriteUv);
  glVertexAttribPointer(kSpriteUv, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(kSpriteColor);
  glVertexAttribPointer(kSpriteColor, 4, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  makeDynamic(uiVao_, uiVbo_, uiIbo_);
  GLsizei us = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  // Shadow map: depth texture compared in the shader.
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the outcome of comparing a reference depth with the stored one, not the depth
  // itself. With linear filtering the outcomes of neighbouring texels can be blended, which
  // softens the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, so drawing and reading colour are switched off; GL 3.3 would
  // otherwise call the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!shadowOk) Log::Warn("shadow map buffer incomplete; shadows off");
  // A size of 0 is the off switch that DrawView and DrawBatches test, so the renderer goes on
  // without shadows.
  if (!shadowOk) shadowSize_ = 0;

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 samples where the driver allows 4 gives 4; 0 gives plain single-sample storage.
  samples_ = std::clamp(samples_, 0, static_cast<int>(maxSamples));
  Log::Info("renderer: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// Needs the context that created the objects to be current. The caches are walked first, then the
// fixed objects; GL ignores a name of 0 in its delete calls.
GlRenderBackend::~GlRenderBackend() {
  for (auto& [_, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
  }
  for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &jointTexture_);
  GLuint buffers[] = {instanceVbo_, spriteVbo_, spriteIbo_, uiVbo_, uiIbo_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {spriteVao_, uiVao_, emptyVao_};
  glDeleteVertexArrays(3, arrays);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  FreeTarget(msaa_);
  FreeTarget(resolved_);
  FreeTarget(picture_);
  DeletePrograms(programs_);
}

// Resets the record after freeing, so a second call does nothing and EnsureTarget sees an empty
// target.
void GlRenderBackend::FreeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

// Makes `t` match the given size and sample count, rebuilding it only when one of them differs.
// `withDepth` is not part of that test, so a target must be asked for with the same value each
// time. A rebuild leaves the new framebuffer bound and its contents undefined; callers bind and
// clear what they need afterwards.
void GlRenderBackend::EnsureTarget(Target& t, int width, int height, int samples, bool withDepth) {
  if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
  FreeTarget(t);
  t.width = width, t.height = height, t.samples = samples;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Once("gl.target", "an off-screen render buffer is incomplete; the picture stays empty");
}

// ---------------------------------------------------------------------------
// Resources: meshes, pictures, instance data

GlRenderBackend::GpuMesh& GlRenderBackend::MeshFor(const MeshPtr& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // The key is a bare address, which a new mesh can get after an old one is freed. The weak
  // pointer tells them apart: it no longer locks to the same mesh, so the buffers are filled
  // again.
  if (g.vao && g.source.lock() == mesh) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(), GL_STATIC_DRAW);
  // Bound while the vertex array is bound, which stores the index buffer in it; the draw calls
  // rely on that and bind no index buffer themselves.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(), GL_STATIC_DRAW);
  GLsizei s = sizeof(MeshVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
  // pointers are left to BindInstances, since the offset changes with every batch.
  for (GLuint i = kInstanceModel; i <= kInstanceSkin; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  // A skin whose joint count does not match the vertices is not uploaded, as its arrays would be
  // read out of step with them.
  if (mesh->skin && mesh->skin->joints.size() == mesh->vertices.size()) UploadSkin(g, *mesh);
  glBindVertexArray(0);
  return g;
}

// Joints as four bytes, weights as four floats and the part as one byte per
// vertex, one after the other.
void GlRenderBackend::UploadSkin(GpuMesh& g, const Mesh& mesh) {
  const MeshSkin& skin = *mesh.skin;
  if (!g.skinVbo) glGenBuffers(1, &g.skinVbo);
  // For 100 vertices the joints take bytes 0 to 399, the weights 1600 bytes from 400, and the
  // parts 100 bytes from 2000, 2100 in all. A part list of the wrong length counts as absent.
  const std::size_t jointBytes = skin.joints.size() * 4, weightBytes = skin.weights.size() * sizeof(Vector4);
  const std::size_t partBytes = skin.parts.size() == skin.joints.size() ? skin.parts.size() : 0;
  glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(jointBytes + weightBytes + partBytes), nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(jointBytes), skin.joints.data());
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(jointBytes), static_cast<GLsizeiptr>(weightBytes), skin.weights.data());
  if (partBytes) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(jointBytes + weightBytes), static_cast<GLsizeiptr>(partBytes),
                    skin.parts.data());
    glEnableVertexAttribArray(kPart);
    glVertexAttribPointer(kPart, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, reinterpret_cast<void*>(jointBytes + weightBytes));
  } else {
    // With the array off, the shader reads one constant value for every vertex instead of running
    // past the buffer's end.
    glDisableVertexAttribArray(kPart);
  }
  glEnableVertexAttribArray(kJoints);
  // Not normalised: a byte of 7 reaches the shader as 7.0, so it can serve as an index. These
  // calls need the mesh's vertex array bound, as MeshFor leaves it.
  glVertexAttribPointer(kJoints, 4, GL_UNSIGNED_BYTE, GL_FALSE, 4, nullptr);
  glEnableVertexAttribArray(kWeights);
  glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(Vector4), reinterpret_cast<void*>(jointBytes));
  g.skinned = true;
}

// Packs the view's joint rows into a texture of fixed width, one texel per row. The height is
// rounded up and the rest filled with zeros: at a width of 1024, 1500 rows would need 2 lines and
// 548 zero texels.
void GlRenderBackend::UploadJoints(const RenderView& view) {
  if (view.jointRows.empty()) return;
  const std::size_t w = kJointTextureWidth, h = (view.jointRows.size() + w - 1) / w;
  jointScratch_.assign(view.jointRows.begin(), view.jointRows.end());
  jointScratch_.resize(w * h, Vector4(0.0f));
  glActiveTexture(GL_TEXTURE0 + kJointUnit);
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA, GL_FLOAT,
               jointScratch_.data());
  // The joint texture stays bound to its own unit for the draws that follow. Unit 0 is made active
  // again because the other code here expects it.
  glActiveTexture(GL_TEXTURE0);
}

// The texture of `image`; when its pixels changed it is bound and `stale` is set.
GlRenderBackend::GpuTexture& GlRenderBackend::TextureEntry(const Image& image, bool& stale) {
  GpuTexture& t = textures_[&image];
  t.lastUsed = frame_;
  // A new entry, a changed version or a changed size each call for an upload. When nothing changed
  // the texture is not bound, so callers have to bind the returned name.
  stale = !(t.id && t.version == image.version && t.width == image.width && t.height == image.height);
  if (!stale) return t;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Rows are tightly packed. With an alignment of 4, a one-byte picture 5 pixels wide would be
  // read as if each row took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  t.version = image.version;
  t.width = image.width;
  t.height = image.height;
  return t;
}

// Uploads to whichever texture unit is active, so the caller must choose the unit first.
GLuint GlRenderBackend::TextureFor(const Image& image) {
  bool stale = false;
  GpuTexture& t = TextureEntry(image, stale);
  if (!stale) return t.id;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t.id;
}

// Keeps only the alpha byte of each pixel, a quarter of the data, without mipmaps. It shares its
// cache with TextureFor, so a given image should go through just one of the two: the second would
// find the entry fresh and return the other's format.
GLuint GlRenderBackend::CoverageTextureFor(const Image& image) {
  bool stale = false;
  GpuTexture& t = TextureEntry(image, stale);
  if (!stale) return t.id;
  coverageScratch_.resize(image.rgba.size() / 4);
  for (std::size_t i = 0; i < coverageScratch_.size(); ++i) coverageScratch_[i] = image.rgba[i * 4 + 3];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width, image.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverageScratch_.data());
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};  // white, coverage in alpha, as the picture is
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Only level 0 exists; this tells GL not to expect smaller ones.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t.id;
}

// All instances of a view go up in one buffer; each batch points at its part.
void GlRenderBackend::UploadInstances(const RenderView& view) {
  instanceScratch_.clear();
  opaqueOffsets_.clear();
  transparentOffsets_.clear();
  for (const DrawBatch* b : view.opaque) {
    opaqueOffsets_.push_back(instanceScratch_.size());
    instanceScratch_.insert(instanceScratch_.end(), b->instances.begin(), b->instances.end());
  }
  for (const DrawBatch* b : view.transparent) {
    transparentOffsets_.push_back(instanceScratch_.size());
    instanceScratch_.insert(instanceScratch_.end(), b->instances.begin(), b->instances.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(InstanceData)), instanceScratch_.data(), GL_STREAM_DRAW);
}

// Points the bound vertex array at one batch's part of the shared buffer. GL 3.3 has no draw call
// that takes a first instance, so the start is moved here. The matrix fills four attributes, one
// per column, and must sit at the front of InstanceData. Call it after binding the mesh's vertex
// array.
void GlRenderBackend::BindInstances(std::size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  GLsizei s = sizeof(InstanceData);
  std::size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + i * sizeof(Vector4)));
  glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(kInstanceSkin, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + offsetof(InstanceData, skin)));
}

// ---------------------------------------------------------------------------
// Frame

void GlRenderBackend::BeginFrame(int framebufferWidth, int framebufferHeight) {
  ++frame_;
  drawCalls_ = 0;
  fbWidth_ = framebufferWidth;
  fbHeight_ = framebufferHeight;
  // These calls may leave another framebuffer bound, so msaa_ is bound after both.
  EnsureTarget(msaa_, fbWidth_, fbHeight_, samples_, true);
  EnsureTarget(resolved_, fbWidth_, fbHeight_, 0, false);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
  glViewport(0, 0, fbWidth_, fbHeight_);
  glClearColor(0.1f, 0.1f, 0.12f, 1);
  // glClear obeys the depth mask, so writing must be on or the old depth values would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame_ % 600 == 0) PurgeCaches();
}

// Uploads come first because both the shadow pass and the colour passes read them. The shadow pass
// changes framebuffer and viewport, so the view's own are set after it. Opaque batches then fill
// the depth buffer, and the blended ones are tested against it.
void GlRenderBackend::DrawView(const RenderView& view) {
  UploadInstances(view);
  UploadJoints(view);
  if (view.sun.present && view.sun.shadows && shadowSize_ > 0) DrawShadowMap(view);

  // Where this view lands: the window's buffer or the picture buffer.
  if (view.target) {
    EnsureTarget(picture_, view.width, view.height, 0, true);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
  }
  glViewport(0, 0, view.width, view.height);
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClear::SolidColor) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Colour is kept here, so a view can be laid over the one before it, while fresh depth stops
    // the earlier view from hiding it.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (view.clear == CameraClear::Sky) DrawSky(view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise seen from outside in world terms; the
  // left-handed projection mirrors that on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawBatches(view, view.opaque, opaqueOffsets_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are hidden by opaque ones but write no depth, so they do not cut each other
  // out. They are blended in the order the view lists them.
  glDepthMask(GL_FALSE);
  DrawBatches(view, view.transparent, transparentOffsets_);
  DrawSprites(view);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  if (view.target) ReadTarget(picture_, *view.target);
}

// Draws the depth of the opaque batches as seen from the sun. Transparent batches and sprites cast
// no shadow. Culling and viewport are left changed, and DrawView sets both again.
void GlRenderBackend::DrawShadowMap(const RenderView& view) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // both faces cast, so thin walls and planes still shade
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that a lit surface does not shade
  // itself through rounding.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(programs_.depth);
  SetMat4(programs_.depth, "uLightViewProj", view.sun.viewProjection);
  SetInt(programs_.depth, "uJoints", kJointUnit);
  GLint skinned = glGetUniformLocation(programs_.depth, "uSkinned");
  for (std::size_t i = 0; i < view.opaque.size(); ++i) {
    const DrawBatch* b = view.opaque[i];
    // Skipped by index, not by building a shorter list, so `i` still matches opaqueOffsets_.
    if (!b->castShadows) continue;
    GpuMesh& m = MeshFor(b->mesh);
    glUniform1i(skinned, m.skinned ? 1 : 0);
    glBindVertexArray(m.vao);
    BindInstances(opaqueOffsets_[i]);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b->instances.size()));
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::DrawSky(const RenderView& view) {
  const RenderSettings& s = view.settings;
  GLuint p = programs_.sky;
  glUseProgram(p);
  SetMat4(p, "uInvViewProj", glm::inverse(view.viewProjection));
  SetVec3(p, "uEye", view.cameraPosition);
  SetColor(p, "uTop", s.skyTop);
  SetColor(p, "uHorizon", s.skyHorizon);
  SetColor(p, "uBottom", s.skyBottom);
  SetVec3(p, "uSunDir", view.sun.direction);
  SetVec3(p, "uSunColor", view.sun.present ? view.sun.color : Vector3(0.0f));
  SetSkyLayers(p, s);
  // The sky neither tests nor writes depth, so whatever is drawn later covers it. Only the depth
  // mask is restored here; DrawView turns depth test and culling on again right after.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Three vertices without any buffer: the shader has to make their positions itself. The core
  // profile still demands a bound vertex array, hence the empty one.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
}

// Draws one list of batches with the lit program; `offsets` must be the list UploadInstances built
// for the same batches. Values shared by the view are set once, and the loop sets only what
// depends on material or mesh. Blending and depth writing are the caller's choice, which lets the
// opaque and transparent passes share this code.
void GlRenderBackend::DrawBatches(const RenderView& view, const std::vector<const DrawBatch*>& batches,
                                  const std::vector<std::size_t>& offsets) {
  if (batches.empty()) return;
  const RenderSettings& s = view.settings;
  GLuint p = programs_.lit;
  glUseProgram(p);
  SetMat4(p, "uViewProj", view.viewProjection);
  SetMat4(p, "uLightViewProj", view.sun.viewProjection);
  SetVec3(p, "uSunDir", view.sun.direction);
  SetVec3(p, "uSunColor", view.sun.present ? view.sun.color : Vector3(0.0f));
  SetColor(p, "uAmbientSky", s.ambientSky);
  SetColor(p, "uAmbientGround", s.ambientGround);
  glUniform1f(glGetUniformLocation(p, "uShadowStrength"), view.sun.shadowStrength);
  SetVec3(p, "uEye", view.cameraPosition);
  glUniform3f(glGetUniformLocation(p, "uFog"), s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
  SetColor(p, "uFogColor", s.fogColor);
  glActiveTexture(GL_TEXTURE0);
  // Bound even when shadows are off, so the shadow sampler has a depth texture behind it; uShadows
  // then decides per material.
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  SetInt(p, "uShadowMap", 0);
  bool shadows = view.sun.present && view.sun.shadows && shadowSize_ > 0;
  GLint unlit = glGetUniformLocation(p, "uUnlit"), shadowOn = glGetUniformLocation(p, "uShadows"),
        emission = glGetUniformLocation(p, "uEmission");
  SetInt(p, "uJoints", kJointUnit);
  GLint skinned = glGetUniformLocation(p, "uSkinned");
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch* b = batches[i];
    const Material& mat = *b->material;
    glUniform1i(unlit, mat.unlit ? 1 : 0);
    glUniform1i(shadowOn, shadows && mat.receiveShadows ? 1 : 0);
    glUniform3f(emission, mat.emission.r, mat.emission.g, mat.emission.b);
    BindDetail(p, mat);
    GpuMesh& m = MeshFor(b->mesh);
    glUniform1i(skinned, m.skinned ? 1 : 0);
    glBindVertexArray(m.vao);
    BindInstances(offsets[i]);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b->instances.size()));
    ++drawCalls_;
  }
}

void GlRenderBackend::SetSkyLayers(GLuint p, const RenderSettings& s) {
  glUniform4f(glGetUniformLocation(p, "uClouds"), s.cloudCover, s.cloudOffset.x, s.cloudOffset.y, s.stars);
  SetColor(p, "uCloudColor", s.cloudColor);
}

// Texture unit 1 holds the material's detail picture (unit 0 is the shadow map).
void GlRenderBackend::BindDetail(GLuint p, const Material& mat) {
  const bool on = mat.detail && !mat.detail->empty();
  glUniform1i(glGetUniformLocation(p, "uUseDetail"), on ? 1 : 0);
  SetInt(p, "uDetail", kDetailUnit);  // never unit 0: a plain and a shadow sampler may not share a unit
  if (!on) return;
  // Chosen before TextureFor, which may bind and upload: on unit 0 that would replace the shadow
  // map.
  glActiveTexture(GL_TEXTURE0 + kDetailUnit);
  glBindTexture(GL_TEXTURE_2D, TextureFor(*mat.detail));
  // Set after TextureFor, because a fresh upload sets clamping, and the detail picture is meant to
  // repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glUniform2f(glGetUniformLocation(p, "uDetailParams"), mat.detailScale, mat.detailStrength);
  glActiveTexture(GL_TEXTURE0);
}

// Relies on DrawView having blending on and depth writing off. All batches share one vertex and
// one index buffer, filled once per view.
void GlRenderBackend::DrawSprites(const RenderView& view) {
  if (view.spriteBatches.empty()) return;
  GLuint p = programs_.sprite;
  glUseProgram(p);
  SetMat4(p, "uViewProj", view.viewProjection);
  SetInt(p, "uTex", 0);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(view.spriteVertices.size() * sizeof(SpriteVertex)), view.spriteVertices.data(), GL_STREAM_DRAW);
  // No bind is needed for the index buffer, since it belongs to the bound vertex array. The vertex
  // buffer does not, so it is bound explicitly above.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(view.spriteIndices.size() * sizeof(std::uint32_t)), view.spriteIndices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const SpriteBatch& b : view.spriteBatches) {
    if (!b.picture || b.picture->empty()) continue;
    glBindTexture(GL_TEXTURE_2D, TextureFor(*b.picture));
    // Additive batches add their light to what is behind; the others cover it in proportion to
    // their alpha.
    glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // The offset is in bytes: a first index of 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws the interface over the views in the multisampled buffer, so it has to come before
// EndFrame. Batches are drawn in list order without a depth test, and later ones cover earlier
// ones.
void GlRenderBackend::DrawOverlay(const UiDrawList& list) {
  if (list.batches.empty() || list.vertices.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
  glViewport(0, 0, fbWidth_, fbHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that drawing over an opaque pixel keeps it opaque: alpha 0.5
  // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GLuint p = programs_.ui;
  glUseProgram(p);
  float w = static_cast<float>(list.width > 0 ? list.width : fbWidth_), h = static_cast<float>(list.height > 0 ? list.height : fbHeight_);
  glUniform2f(glGetUniformLocation(p, "uScreen"), w, h);
  SetInt(p, "uTex", 0);
  GLint coverage = glGetUniformLocation(p, "uCoverage");
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Pixels of the layout to pixels of the drawing surface (high-density screens).
  float sx = static_cast<float>(fbWidth_) / w, sy = static_cast<float>(fbHeight_) / h;
  for (const UiBatch& b : list.batches) {
    if (b.indexCount == 0) continue;
    const Image* pic = b.picture && !b.picture->empty() ? b.picture : &white_;
    glBindTexture(GL_TEXTURE_2D, b.isFontAtlas ? CoverageTextureFor(*pic) : TextureFor(*pic));
    glUniform1i(coverage, b.isFontAtlas ? 1 : 0);
    // A clip width of 0 or less means the batch is not clipped.
    if (b.clipW > 0) {
      glEnable(GL_SCISSOR_TEST);
      // Scissor boxes are measured from the bottom, layout boxes from the top. On a surface 1200
      // high with a layout of 600, sy is 2; a clip at y 100 with height 50 starts at 1200 - 150 *
      // 2 = 900 and is 100 high.
      glScissor(static_cast<GLint>(static_cast<float>(b.clipX) * sx),
                static_cast<GLint>(static_cast<float>(fbHeight_) - static_cast<float>(b.clipY + b.clipH) * sy),
                static_cast<GLsizei>(static_cast<float>(b.clipW) * sx), static_cast<GLsizei>(static_cast<float>(b.clipH) * sy));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  // The scissor box would also cut the blits of EndFrame and the next frame's clear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// Copies in two steps: the first merges the samples into resolved_, the second brings that to the
// window. The middle copy is what ReadFrame reads, as the window's own buffer may lose its
// contents once shown.
void GlRenderBackend::EndFrame() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
  glBlitFramebuffer(0, 0, fbWidth_, fbHeight_, 0, 0, fbWidth_, fbHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, fbWidth_, fbHeight_, 0, 0, fbWidth_, fbHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  haveFrame_ = true;
}

// Reads a target into `out` as a top-down, opaque picture, reusing its memory if the size fits.
// The target must be single-sampled, because glReadPixels fails on a multisampled one; both
// callers pass targets made with 0 samples.
void GlRenderBackend::ReadTarget(const Target& t, Image& out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (out.width != t.width || out.height != t.height) out = Image(t.width, t.height);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // GL rows start at the bottom; pictures start at the top.
  std::size_t row = static_cast<std::size_t>(t.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and
  // 3 change places, and row 2 stays.
  for (int y = 0; y < t.height / 2; ++y) {
    std::uint8_t* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = out.rgba.data() + static_cast<std::size_t>(t.height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Blending leaves alpha values below full in the buffer, which would make the picture
  // see-through when it is drawn again.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  out.Touch();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// False until a first EndFrame. After that it gives the last finished frame, which lasts until the
// next EndFrame or until BeginFrame rebuilds the target for a new size.
bool GlRenderBackend::ReadFrame(Image& out) {
  if (!haveFrame_) return false;
  ReadTarget(resolved_, out);
  return true;
}

// Drops meshes whose owner is gone and textures not used for more than 600 frames. It runs every
// 600 frames: at frame 1200 a texture last used at 599 goes, while one used at 600 stays until
// 1800. A texture needed again later is simply uploaded anew.
void GlRenderBackend::PurgeCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      if (it->second.skinVbo) glDeleteBuffers(1, &it->second.skinVbo);
      // erase returns the next entry, so the loop steps forward itself only when it keeps one.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wb::gl
