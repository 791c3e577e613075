#pragma once
// A picture painted the first time it is asked for. Copies share the one
// painting, so a level's menu, reward and load-screen pictures stay one
// picture; the start paints none of them.
#include <functional>
#include <memory>

#include "platform/Image.h"

namespace wb {

class LazyPicture {
 public:
  LazyPicture() = default;
  explicit LazyPicture(std::function<ImagePtr()> paint);
  // Null until then: a picture that is already there (or none).
  LazyPicture(ImagePtr image);  // NOLINT: stands where a picture does

  // Paints on the first call; null when there is no picture.
  ImagePtr get() const;
  bool painted() const;
  explicit operator bool() const { return state_ != nullptr; }

 private:
  struct State {
    std::function<ImagePtr()> paint;
    ImagePtr image;
  };
  std::shared_ptr<State> state_;
};

}  // namespace wb
