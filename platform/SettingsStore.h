#pragma once
// The persistent key-value settings store: integers, floats and strings with a
// presence test. An absent key reads as the given default (0, 0, "").
// Reads and writes touch only memory; the file store hands its writes to a
// writer thread, so the frame loop never waits on the disk or on a lock.
// Every write outside a batch is its own transaction; a Batch makes many writes
// one transaction, so a save is on disk whole or not at all. A write that fails
// (full disk, a lock held elsewhere) stays queued and is retried whole.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace wb {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  // A write of the value a key already holds is not a write.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Nested calls join the outermost batch.
  virtual void BeginBatch() = 0;
  virtual void CommitBatch() = 0;

  class Batch {
   public:
    explicit Batch(SettingsStore& s) : store_(s) { store_.BeginBatch(); }
    ~Batch() { store_.CommitBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  // Whether what the game changes reaches the disk, for the notice the game shows.
  enum class Health {
    Saving,     // every write so far is on disk or on its way
    Retrying,   // the last write failed (full disk, lock); kept and retried
    ReadOnly,   // the file or folder cannot be written: loaded, never saved
    NotSaving,  // the file could not be read (and is left alone): this run is not saved
  };
  struct Status {
    Health health = Health::Saving;
    std::string reason;  // the failure behind anything but Saving
  };
  virtual Status status() const { return {}; }
  virtual Health health() const { return Health::Saving; }  // cheap: for every frame
  // Waits up to `timeout` until every write so far is on disk; true if they are.
  virtual bool Flush(std::chrono::milliseconds /*timeout*/) { return true; }

  // SQLite file in `dir` (created if needed). Only a file SQLite reports as
  // damaged or as no database is moved aside (to a unique name, logged) and
  // an empty store begins; any other failure keeps the file and says so in
  // status(). Closing waits a bounded time for the last writes.
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& dir);
  // Kept in memory only (tests, or when the data folder cannot be written).
  static std::unique_ptr<SettingsStore> InMemory();
  static constexpr const char* FileName = "settings.db";
};

// One copy of the game per data folder: an exclusive lock on a file in it,
// held while this object lives (the system drops it when the process dies).
class DataFolderLock {
 public:
  // The lock, or null when another process holds it (`error` says so) or the
  // lock file cannot be made (a read-only folder: `error` stays empty, and the
  // run goes on, since such a folder is never written).
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dir, std::string* error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  static constexpr const char* FileName = "wallbow.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

// The running engine's store, for game code.
struct Prefs {
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static SettingsStore& store();
};

}  // namespace wb
