/*
 * Reads a model file on first need and finds its meshes and clips by name. The lookups go through
 * EnsureLoaded, which starts a read only if none was tried, so a call before the first lookup to
 * LoadFrom decides which file is used.
 */
#include "platform/animation/FigureLibrary.h"

#include <memory>
#include <string>

#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

FigureLibrary& FigureLibrary::Get() { return Engine::Current().State<FigureLibrary>(); }

void FigureLibrary::EnsureLoaded() {
  if (!tried_) LoadFrom(AssetsDir() / "models" / "figures.glb");
}

void FigureLibrary::LoadFrom(const std::filesystem::path& file) {
  // Set before the outcome is known, so a file that fails is not read again at each lookup.
  tried_ = true;
  std::string error;
  ok_ = LoadModelFile(file, file_, error);
  if (!ok_) {
    file_ = ModelFile{};
    Log::Warn("figures: cannot read {} ({}); characters get plain bodies", file.string(), error);
  }
  // The clips are shared as const, so a copy is prepared and takes the original's place.
  for (SkeletonClipPtr& c : file_.clips) {
    auto prepared = std::make_shared<SkeletonClip>(*c);
    prepared->Prepare();
    c = std::move(prepared);
  }
}

bool FigureLibrary::available() {
  EnsureLoaded();
  return ok_;
}

MeshPtr FigureLibrary::Mesh(std::string_view name) {
  EnsureLoaded();
  for (const auto& [n, mesh] : file_.meshes)
    if (n == name) return mesh;
  if (ok_) Log::Once("figures.mesh:" + std::string(name), "figures: no body named '" + std::string(name) + "'");
  return nullptr;
}

SkeletonClipPtr FigureLibrary::Clip(std::string_view name) {
  EnsureLoaded();
  for (const SkeletonClipPtr& c : file_.clips)
    if (c->name == name) return c;
  if (ok_) Log::Once("figures.clip:" + std::string(name), "figures: no clip named '" + std::string(name) + "'");
  return nullptr;
}

}  // namespace wb
