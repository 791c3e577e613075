#pragma once
// The persistent key-value settings store: integers, floats and strings with a
// presence test. An absent key reads as the given default (0, 0, "").
// Every write outside a batch is its own transaction; a Batch makes many writes
// one transaction, so a save is on disk whole or not at all.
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

  // SQLite file in `dir` (created if needed). A file that is not a readable
  // store is moved aside with a timestamp, logged, and an empty store begins.
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& dir);
  // Kept in memory only (tests, or when the data folder cannot be written).
  static std::unique_ptr<SettingsStore> InMemory();
  static constexpr const char* FileName = "settings.db";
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
