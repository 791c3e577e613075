/*
 * Keeps the scene builders by name and carries out scene changes. Load requests are only recorded;
 * EndOfFrame does the work, either replacing the scene in one go or building a staged scene in one
 * call and swapping it in during a later one.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Exists(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneManager::LoadScene(std::string_view name) {
  if (!Exists(name)) {
    Log::Error("scene '{}' does not exist; staying in '{}'", name, activeName_);
    return false;
  }
  pendingName_ = std::string(name);
  return true;
}

bool SceneManager::LoadSceneImmediately(std::string_view name) {
  if (!LoadScene(name)) return false;
  // Performs the load just recorded, which also drops any background load in progress.
  EndOfFrame();
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Exists(name)) {
    Log::Error("scene '{}' does not exist; staying in '{}'", name, activeName_);
    return nullptr;
  }
  if (async_) {  // a newer request replaces one still waiting
    // A staged scene exists only once built, so an unbuilt request needs no clean-up. The replaced
    // operation never reports isDone to a caller still holding it.
    if (async_->built_) engine_.DestroyScene(async_->stagedScene_);
  }
  async_ = std::make_shared<AsyncOperation>();
  async_->sceneName_ = std::string(name);
  async_->allowSceneActivation = true;
  return async_;
}

int SceneManager::BuildScene(const std::string& name, bool staged) {
  int id = nextId_++;
  if (staged) engine_.stagedScenes_.push_back(id);
  // The previous building id is put back afterwards, so a build started inside another leaves the
  // outer one intact.
  int outer = std::exchange(engine_.buildingScene_, id);
  engine_.BeginBuild();
  // The lookup is not checked here: names reach this point only after Exists accepted them, and
  // builders are never removed.
  builders_.find(name)->second();
  engine_.EndBuild();
  engine_.buildingScene_ = outer;
  return id;
}

void SceneManager::SwapTo(int sceneId, const std::string& name) {
  engine_.DestroyScene(activeId_);
  activeId_ = sceneId;
  activeName_ = name;
}

void SceneManager::EndOfFrame() {
  if (!pendingName_.empty()) {
    // Cleared before the build, so a LoadScene call made by the builder is kept for the next
    // EndOfFrame.
    std::string name = std::exchange(pendingName_, {});
    if (async_) {  // a direct load wins over a background one
      if (async_->built_) engine_.DestroyScene(async_->stagedScene_);
      async_.reset();
    }
    // Ids first so objects created by Awake join the new scene.
    engine_.DestroyScene(activeId_);
    // Must equal the id BuildScene is about to take: with nextId_ at 4, both the active id and the
    // new scene get 4.
    activeId_ = nextId_;
    activeName_ = name;
    BuildScene(name, false);
    engine_.NotifySceneChanged();
    return;
  }
  if (!async_) return;
  if (!async_->built_) {
    async_->stagedScene_ = BuildScene(async_->sceneName_, true);
    async_->built_ = true;
    async_->progress_ = 0.9f;
    return;  // activation, at the earliest, at the end of the next frame
  }
  if (!async_->allowSceneActivation) return;
  // Emptying async_ before activation matters: a LoadSceneAsync call made during it would
  // otherwise find this built operation and destroy the scene being activated.
  std::shared_ptr<AsyncOperation> op = std::move(async_);
  SwapTo(op->stagedScene_, op->sceneName_);
  engine_.ActivateScene(op->stagedScene_);
  op->progress_ = 1.0f;
  op->done_ = true;
  engine_.NotifySceneChanged();
}

}  // namespace wb
