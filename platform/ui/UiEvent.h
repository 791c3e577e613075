#pragma once
// A list of handlers a control calls (a button's onClick, a scroll bar's
// onValueChanged). Handlers added while it runs are called from the next time.
#include <functional>
#include <vector>

namespace wb::ui {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  void RemoveAllListeners() { handlers_.clear(); }
  std::size_t listenerCount() const { return handlers_.size(); }
  void Invoke(Args... args) {
    // Copy: a handler may clear or extend the list (a window closing itself).
    auto handlers = handlers_;
    for (auto& h : handlers)
      if (h) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace wb::ui
