// Settings store on SQLite: one row per key, every write a transaction of its
// own unless inside a batch. Values are cached in memory; reads never touch disk.
#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include <sqlite3.h>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/StoreValues.h"

namespace wb {

namespace {

namespace fs = std::filesystem;

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT)";

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y%m%d-%H%M%S");
  return out.str();
}

class SqliteSettingsStore final : public SettingsStore {
 public:
  explicit SqliteSettingsStore(const fs::path& dir) : path_(dir / FileName) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!OpenAndLoad()) {
      Close();
      MoveAside();
      if (!OpenAndLoad()) {
        Log::Error("settings store {} cannot be opened; keeping settings in memory only", path_.string());
        Close();
      }
    }
  }
  ~SqliteSettingsStore() override {
    while (batchDepth_ > 0) CommitBatch();
    Close();
  }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int fallback) const override {
    const StoreValue* v = Find(key, StoreValue::Kind::Int);
    return v ? static_cast<int>(v->i) : fallback;
  }
  float GetFloat(std::string_view key, float fallback) const override {
    const StoreValue* v = Find(key, StoreValue::Kind::Float);
    return v ? static_cast<float>(v->f) : fallback;
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    const StoreValue* v = Find(key, StoreValue::Kind::String);
    return v ? v->s : std::string(fallback);
  }
  void SetInt(std::string_view key, int v) override { Put(key, {StoreValue::Kind::Int, v, 0, {}}); }
  void SetFloat(std::string_view key, float v) override { Put(key, {StoreValue::Kind::Float, 0, v, {}}); }
  void SetString(std::string_view key, std::string_view v) override {
    Put(key, {StoreValue::Kind::String, 0, 0, std::string(v)});
  }

  void DeleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!db_) return;
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(delete_), "delete");
  }

  void DeleteAll() override {
    values_.clear();
    if (db_) Check(sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr), "delete all");
  }

  void BeginBatch() override {
    if (batchDepth_++ == 0 && db_) Check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
  }

  void CommitBatch() override {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0 && db_) Check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
  }

 private:
  const StoreValue* Find(std::string_view key, StoreValue::Kind kind) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
  }

  void Put(std::string_view key, StoreValue v) {
    if (db_) {
      sqlite3_reset(upsert_);
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(upsert_, 2, static_cast<int>(v.kind));
      sqlite3_bind_int64(upsert_, 3, v.i);
      sqlite3_bind_double(upsert_, 4, v.f);
      sqlite3_bind_text(upsert_, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      Check(sqlite3_step(upsert_), "write");
    }
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), std::move(v));
    else
      it->second = std::move(v);
  }

  void Check(int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    Log::Error("settings store {} failed: {}", what, sqlite3_errmsg(db_));
  }

  bool OpenAndLoad() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return false;
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a commit survives a killed process and a power cut.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !QuickCheck() || !Exec(kSchema))
      return false;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                           "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK)
      return false;
    return LoadAll();
  }

  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool QuickCheck() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
  }

  bool LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
      return false;
    values_.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      StoreValue v;
      int kind = sqlite3_column_int(st, 1);
      if (kind < 0 || kind > 2) continue;
      v.kind = static_cast<StoreValue::Kind>(kind);
      v.i = sqlite3_column_int64(st, 2);
      v.f = sqlite3_column_double(st, 3);
      if (const unsigned char* text = sqlite3_column_text(st, 4)) v.s = reinterpret_cast<const char*>(text);
      values_[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = std::move(v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  }

  void Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  // The unreadable file is kept for a person to look at, never deleted.
  void MoveAside() {
    std::string aside = path_.string() + ".corrupt-" + Timestamp();
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(path_.string() + suffix, aside + suffix, ec);
    Log::Warn("settings store {} was unreadable; moved aside to {} and starting empty", path_.string(), aside);
  }

  fs::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  int batchDepth_ = 0;
  StoreValues values_;
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const fs::path& dir) {
  return std::make_unique<SqliteSettingsStore>(dir);
}

}  // namespace wb
