/*
 * Fetches one picture and turns it into an Image. Start checks the address and sends the request;
 * the caller then polls done(), which on the first call after the answer decodes it on the calling
 * thread and settles either image_ or error_. Decode works on bytes alone and can be used without
 * a request.
 */
#include "platform/services/PictureRequest.h"

#include <cstring>

#include <stb/stb_image.h>

#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"

namespace wb {

namespace {

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

}  // namespace

std::shared_ptr<PictureRequest> PictureRequest::Start(std::string_view url, int timeoutMs) {
  auto r = std::make_shared<PictureRequest>();
  // Messages use only this redacted form; the full address goes into the request and nowhere else.
  r->url_ = RedactedAddress(url);
  if (!IsFetchableAddress(url)) {
    // Already finished, with no task: done() is true on the first call and error() tells why.
    r->finished_ = true;
    r->error_ = "not an https address: '" + r->url_ + "'";
    return r;
  }
  HttpRequest req;
  req.url = std::string(url);
  req.timeoutMs = timeoutMs;
  req.maxBytes = kMaxBytes;
  r->task_ = Services::Get().http().Send(std::move(req));
  return r;
}

bool PictureRequest::done() {
  if (finished_) return true;
  if (!task_ || !task_->done()) return false;
  finished_ = true;
  // The local pointer also keeps the response alive, as r below refers into the task.
  HttpTaskPtr task = std::move(task_);  // the request is released whatever came back
  const HttpResponse& r = task->response();
  if (!r.completed())
    error_ = url_ + ": " + r.error;
  else if (!r.ok())
    error_ = url_ + ": the server answered " + std::to_string(r.status);
  else if (ImagePtr img = Decode(r.body, error_))
    image_ = std::move(img);
  else
    error_ = url_ + ": " + error_;
  return true;
}

ImagePtr PictureRequest::Decode(std::string_view bytes, std::string& error) {
  // stb_image reads more formats than these two, so the signature is checked before it sees the
  // bytes.
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  // Reads the header only, so the size is known before memory for the pixels is taken; a small
  // file can announce huge dimensions. At the limit, 1024x1024 at 4 bytes a pixel is 4 MiB.
  if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
    error = "a damaged picture";
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels, over " +
            std::to_string(kMaxSide) + " a side";
    return nullptr;
  }
  // The last argument asks for four channels whatever the file has, to match the RGBA buffer
  // copied below; n still receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
  if (!pixels) {
    error = std::string("a damaged picture (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  auto img = std::make_shared<Image>(w, h);
  std::memcpy(img->rgba.data(), pixels, img->rgba.size());
  stbi_image_free(pixels);
  img->Touch();
  return img;
}

}  // namespace wb
