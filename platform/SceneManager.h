#pragma once
// Scenes by name. A scene is a builder function that creates its objects.
// LoadScene replaces the running scene at the end of the current frame.
// LoadSceneAsync builds the scene in the background (its objects stay inactive,
// with no callbacks) and reports progress: 0.9 once built; with activation held
// it stays there until allowSceneActivation is set, and the swap happens at the
// end of the following frame, after which isDone is true and progress 1.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Engine;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool built_ = false;
  int stagedScene_ = 0;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, SceneBuilder builder);
  bool Exists(std::string_view name) const;
  // Every registered name, in name order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
  }

  // Unknown names are refused with one log line; the running scene stays.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Replaces the running scene right now, outside any frame: start-up and tests.
  bool LoadSceneImmediately(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneId() const { return activeId_; }
  // Called by the engine at the end of each frame: performs pending loads.
  void EndOfFrame();
  bool loadPending() const { return !pendingName_.empty() || static_cast<bool>(async_); }

 private:
  int BuildScene(const std::string& name, bool staged);
  void SwapTo(int sceneId, const std::string& name);

  Engine& engine_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::string activeName_;
  int activeId_ = 0;
  int nextId_ = 1;
  std::string pendingName_;
  std::shared_ptr<AsyncOperation> async_;
};

}  // namespace wb
