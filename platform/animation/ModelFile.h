#pragma once
// A model file's contents as plain data: its skinned meshes by node name and
// its skeleton clips by animation name (events and looping from each
// animation's extras: {"loop": bool, "events": [{"function", "time"}]}).
// Read from glTF 2.0 binary files (.glb) by the backend's reader; the file's
// right-handed frame is turned into the game's (+X right), so the figures
// face +Z as every character does.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/SkeletonClip.h"
#include "platform/render/Mesh.h"

namespace wb {

struct ModelFile {
  std::vector<std::pair<std::string, MeshPtr>> meshes;
  std::vector<SkeletonClipPtr> clips;
  std::vector<std::string> jointNames;  // the skeleton the clips' joint indices refer to
};

// False, with `error` saying why, when the file is missing or malformed.
// Only self-contained binary files are read: a buffer naming an outside file
// is refused rather than followed.
bool LoadModelFile(const std::filesystem::path& file, ModelFile& out, std::string& error);

}  // namespace wb
