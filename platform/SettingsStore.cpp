/*
 * Provides the settings store that lives in memory, the lock that keeps a second process out of a
 * data folder, and the static calls through which game code reaches the running engine's store.
 */
#include "platform/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/StoreValues.h"

namespace wb {

namespace {

// Holds one typed value per key in a map that dies with the object. A getter returns the fallback
// when the key is absent or holds another kind, so HasKey can be true while GetInt still gives its
// default.
class MemorySettingsStore final : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int fallback) const override {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == StoreValue::Kind::Int ? ClampToInt(it->second.i) : fallback;
  }
  float GetFloat(std::string_view key, float fallback) const override {
    auto it = values_.find(key);
    // SetFloat widened the float to a double, which is exact, so narrowing it here returns the
    // same number.
    return it != values_.end() && it->second.kind == StoreValue::Kind::Float ? static_cast<float>(it->second.f)
                                                                             : fallback;
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == StoreValue::Kind::String ? it->second.s : std::string(fallback);
  }
  void SetInt(std::string_view key, int v) override { Put(key, {StoreValue::Kind::Int, v, 0, {}}); }
  void SetFloat(std::string_view key, float v) override { Put(key, {StoreValue::Kind::Float, 0, v, {}}); }
  void SetString(std::string_view key, std::string_view v) override {
    Put(key, {StoreValue::Kind::String, 0, 0, std::string(v)});
  }
  void DeleteKey(std::string_view key) override {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }
  // Put changes the map at once, so a batch has nothing to hold back or commit.
  void BeginBatch() override {}
  void CommitBatch() override {}

 private:
  // Overwriting replaces the kind too: SetInt followed by SetString on one key leaves only the
  // string. The map's transparent comparison lets the lookup use the view, and a std::string key
  // is made only for a new entry.
  void Put(std::string_view key, StoreValue v) {
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), std::move(v));
    else
      it->second = std::move(v);
  }
  StoreValues values_;
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::make_unique<MemorySettingsStore>(); }

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  // A failure here is not reported separately; the open below then decides the outcome.
  std::filesystem::create_directories(dir, ec);
  const std::string path = (dir / FileName).string();
  // O_CLOEXEC matters because a program started with exec would otherwise inherit the descriptor
  // and could keep the lock held after the game has closed its own.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock does not need write access, so an existing lock file that can only be read still serves.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;  // a folder we cannot write: nothing in it is written anyway
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of blocking start-up until the
  // other process ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The message is made before the descriptor is closed, since close may change errno. Callers
    // may pass null when they don't want the text.
    if (error) {
      *error = errno == EWOULDBLOCK ? "another copy of the game is using the data folder " + dir.string()
                                    : "the data folder " + dir.string() + " cannot be locked: " + std::strerror(errno);
    }
    ::close(fd);
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it. The new object owns the
  // descriptor from here on.
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock; the file itself stays in the folder for the next run.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

// The engine is looked up on every call, so no reference to an earlier engine's store is kept.
SettingsStore& Prefs::store() { return Engine::Current().store(); }
bool Prefs::HasKey(std::string_view key) { return store().HasKey(key); }
int Prefs::GetInt(std::string_view key, int fallback) { return store().GetInt(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return store().GetFloat(key, fallback); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return store().GetString(key, fallback);
}
void Prefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }

}  // namespace wb
