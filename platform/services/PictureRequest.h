#pragma once
// One picture fetched from the web (a promoted game's icon): bounded in size
// and time, and decoded only when it is a PNG or a JPEG of sane size. Read
// it from frame steps: done() turns true some frames after Start.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/services/Http.h"

namespace wb {

class PictureRequest {
 public:
  static constexpr std::size_t kMaxBytes = 512 * 1024;
  static constexpr int kMaxSide = 1024;  // pixels, either side
  static constexpr int kTimeoutMs = 5000;

  // Through the current engine's services; an address that is not https
  // (or http to this machine) fails at once.
  static std::shared_ptr<PictureRequest> Start(std::string_view url, int timeoutMs = kTimeoutMs);

  bool done();  // decodes on the first call that sees the answer
  bool ok() const { return image_ != nullptr; }
  const ImagePtr& image() const { return image_; }
  const std::string& error() const { return error_; }  // why there is no picture

  // The picture in `bytes` when it is a PNG or a JPEG within the limits; else null and `error`.
  static ImagePtr Decode(std::string_view bytes, std::string& error);

 private:
  HttpTaskPtr task_;
  bool finished_ = false;
  ImagePtr image_;
  std::string error_;
  std::string url_;
};

}  // namespace wb
