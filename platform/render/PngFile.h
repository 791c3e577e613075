#pragma once
// Pictures to and from PNG files (screenshots, thumbnails).
#include <filesystem>

#include "platform/Image.h"

namespace wb {

struct PngFile {
  // Creates the parent folder if needed; false if the file cannot be written.
  static bool Save(const Image& image, const std::filesystem::path& file);
  static bool Load(const std::filesystem::path& file, Image& out);
};

}  // namespace wb
