/*
 * Keeps a painter or a finished image in shared state; an empty function or null image leaves that
 * state null.
 */
#include "profile/LazyPicture.h"

namespace wb {

LazyPicture::LazyPicture(std::function<ImagePtr()> paint)
    : state_(paint ? std::make_shared<State>(State{std::move(paint), nullptr}) : nullptr) {}

LazyPicture::LazyPicture(ImagePtr image)
    : state_(image ? std::make_shared<State>(State{nullptr, std::move(image)}) : nullptr) {}

ImagePtr LazyPicture::get() const {
  if (!state_) return nullptr;
  if (!state_->image && state_->paint) {
    state_->image = state_->paint();
    // Dropped even after a null result, so a painter that has returned is not called again.
    state_->paint = nullptr;
  }
  return state_->image;
}

bool LazyPicture::painted() const { return state_ && state_->image; }

}  // namespace wb
