#pragma once
// A picture in memory: 8-bit RGBA rows, top row first. Pictures are drawn by
// code (icons, thumbnails), loaded from PNG, or read back from a camera.
// `version` goes up on every change so a renderer knows when to re-upload.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::uint32_t version = 0;
  std::string name;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  void Touch() { ++version; }
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace wb
