/*
 * Moves four-byte RGBA pictures between an Image and disk through stb, answering failure with
 * false.
 */
#include "platform/render/PngFile.h"

#include <system_error>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace wb {

bool PngFile::Save(const Image& image, const std::filesystem::path& file) {
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return false;
  // The error code keeps create_directories from throwing; a folder that could not be made shows
  // up as a failed write.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

bool PngFile::Load(const std::filesystem::path& file, Image& out) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever channel count the file has.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) return false;
  out = Image(w, h);
  std::copy(data, data + static_cast<std::size_t>(w) * h * 4, out.rgba.begin());
  stbi_image_free(data);
  out.Touch();
  return true;
}

}  // namespace wb
