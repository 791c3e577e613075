#pragma once
// The characters' bodies and clips, read from the figures' model file
// (assets/models/figures.glb, made by tools/gen-figures.py) the first time a
// scene asks for one, so the menus never pay for it. Held per engine. A file
// that cannot be read is logged once; every lookup then answers null and the
// scene builders fall back to plain primitive bodies.
#include <filesystem>
#include <string_view>

#include "platform/animation/ModelFile.h"

namespace wb {

class FigureLibrary {
 public:
  static FigureLibrary& Get();  // the current engine's

  MeshPtr Mesh(std::string_view name);
  SkeletonClipPtr Clip(std::string_view name);
  // False when the file could not be read (it is read on the first call).
  bool available();
  // Reads another file instead (tests); forgets what was read before.
  void LoadFrom(const std::filesystem::path& file);

 private:
  void EnsureLoaded();

  bool tried_ = false;
  bool ok_ = false;
  ModelFile file_;
};

}  // namespace wb
