// Settings store on SQLite: one row per key. Values are cached in memory, so
// reads never touch the disk; writes are handed to a writer thread that
// keeps the latest value of every changed key and commits them together.
//
//   1. opening    at launch, on the game's thread: load the file, or say why not
//   2. the writer one thread: pending changes -> one transaction; a failed one
//                 is merged back under newer changes and retried whole, later
//   3. closing    waits a bounded time for the last changes
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/StoreValues.h"

namespace wb {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Health = SettingsStore::Health;

constexpr int kOpenBusyMs = 1000;  // at launch, before any frame: a brief lock elsewhere passes
constexpr int kReadBusyMs = 200;   // the read-only second try at launch
constexpr int kWriteBusyMs = 250;  // the writer's wait on a lock; short, so closing is never held long
constexpr auto kFirstRetry = std::chrono::milliseconds(250);
constexpr auto kLastRetry = std::chrono::seconds(8);  // retries slow down to this
constexpr auto kCloseRetry = std::chrono::milliseconds(100);
constexpr auto kCloseWait = std::chrono::seconds(3);  // closing waits this long for the last changes

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT)";

// Only these mean the file itself is bad; everything else (busy, full,
// read-only, I/O) is about the moment or the place, and the file is kept.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsUnwritable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_AUTH;
}

StoreRow::Type ColumnType(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: return StoreRow::Type::Integer;
    case SQLITE_FLOAT: return StoreRow::Type::Real;
    case SQLITE_TEXT: return StoreRow::Type::Text;
    case SQLITE_BLOB: return StoreRow::Type::Blob;
    default: return StoreRow::Type::Null;
  }
}

std::string_view ColumnText(sqlite3_stmt* st, int col) {
  const unsigned char* text = sqlite3_column_text(st, col);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(st, col))};
}

// A path as the path part of a file: URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// One SQLite connection to the store file.
class Connection {
 public:
  enum class Mode { Write, Read, Immutable };

  Connection() = default;
  Connection(Connection&& o) noexcept : db_(std::exchange(o.db_, nullptr)), message_(std::move(o.message_)) {}
  Connection& operator=(Connection&& o) noexcept {
    Close();
    db_ = std::exchange(o.db_, nullptr);
    message_ = std::move(o.message_);
    return *this;
  }
  ~Connection() { Close(); }

  bool isOpen() const { return db_ != nullptr; }
  void SetBusyWait(int ms) {
    if (db_) sqlite3_busy_timeout(db_, ms);
  }
  // What went wrong last, for a log line.
  const std::string& message() const { return message_; }

  // Opens and checks the file; for writing also makes sure the table exists.
  // SQLITE_OK or the code of the first step that failed.
  int Open(const fs::path& path, Mode mode, int busyMs) {
    Close();
    std::string name = path.string();
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::Write) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::Immutable) {
      // No locks and no side files: for a folder nothing may be created in.
      name = "file:" + UriPath(name) + "?immutable=1";
      flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMs);
    if (mode == Mode::Write) {
      if (sqlite3_db_readonly(db_, "main") == 1) return Fail(SQLITE_READONLY, "the file is read-only");
      // WAL with full sync: a commit survives a killed process and a power cut.
      if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
      if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return rc;
    }
    if ((rc = QuickCheck()) != SQLITE_OK) return rc;
    if (mode == Mode::Write && (rc = Exec(kSchema)) != SQLITE_OK) return rc;
    return SQLITE_OK;
  }

  // Every row that is a value; rows that are not (a NULL or non-text key, an
  // unknown kind, text where a number belongs) are counted in `skipped`.
  int Load(StoreValues& out, int& skipped) {
    out.clear();
    skipped = 0;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", -1,
                                &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(st);
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Fail(rc);
    if (!hasTable) return SQLITE_OK;  // a new file opened read-only
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      StoreRow row;
      row.keyType = ColumnType(st, 0);
      row.kindType = ColumnType(st, 1);
      row.ivalType = ColumnType(st, 2);
      row.fvalType = ColumnType(st, 3);
      row.svalType = ColumnType(st, 4);
      if (row.keyType == StoreRow::Type::Text) row.key = ColumnText(st, 0);
      row.kind = sqlite3_column_int64(st, 1);
      row.ival = sqlite3_column_int64(st, 2);
      row.fval = sqlite3_column_double(st, 3);
      if (row.svalType == StoreRow::Type::Text) row.sval = ColumnText(st, 4);
      if (auto v = DecodeStoreRow(row))
        out.insert_or_assign(std::string(row.key), std::move(*v));
      else
        ++skipped;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : Fail(rc);
  }

  // The changes as one transaction; on failure nothing of them is written.
  int Write(const StoreChanges& changes) {
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    if (changes.clearAll) rc = Exec("DELETE FROM prefs");
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    // Delete and insert rather than an upsert: works on a table of any
    // constraints, as long as it has the columns.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)", -1,
                              &ins, nullptr);
    for (auto it = changes.keys.begin(); rc == SQLITE_OK && it != changes.keys.end(); ++it) {
      const std::string& key = it->first;
      sqlite3_reset(del);
      sqlite3_bind_text(del, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = Done(sqlite3_step(del));
      if (rc != SQLITE_OK || !it->second) continue;
      const StoreValue& v = *it->second;
      sqlite3_reset(ins);
      sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(ins, 2, static_cast<int>(v.kind));
      sqlite3_bind_int64(ins, 3, v.i);
      sqlite3_bind_double(ins, 4, v.f);
      sqlite3_bind_text(ins, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
      rc = Done(sqlite3_step(ins));
    }
    if (rc != SQLITE_OK) message_ = sqlite3_errmsg(db_);
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  void Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

 private:
  int Fail(int rc, const char* why = nullptr) {
    message_ = std::string(sqlite3_errstr(rc));
    if (why)
      message_ += std::string(": ") + why;
    else if (db_ && sqlite3_errcode(db_) != SQLITE_OK && message_ != sqlite3_errmsg(db_))
      message_ += std::string(": ") + sqlite3_errmsg(db_);
    return rc;
  }

  static int Done(int rc) { return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc; }

  int Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? rc : Fail(rc);
  }

  int QuickCheck() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(st);
    std::string result = rc == SQLITE_ROW ? std::string(ColumnText(st, 0)) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Fail(rc);
    if (result != "ok") return Fail(SQLITE_CORRUPT, result.c_str());
    return SQLITE_OK;
  }

  sqlite3* db_ = nullptr;
  std::string message_;
};

// What the game's thread and the writer share. It outlives the store when
// closing gives up waiting, so a late writer never touches freed memory.
struct WriterState {
  fs::path path;
  std::mutex m;
  std::condition_variable wake;  // to the writer: changes, or stop
  std::condition_variable done;  // from the writer: a write ended, or the writer did
  StoreChanges pending;
  std::uint64_t posted = 0;   // batches handed over
  std::uint64_t written = 0;  // of those, the ones on disk
  bool stop = false;
  Clock::time_point stopBy;
  bool finished = false;
  std::atomic<Health> health{Health::Saving};
  std::string reason;  // under m
  Connection db;       // the writer's only, once it runs
};

void SetHealth(WriterState& st, Health h, std::string reason) {
  st.health.store(h);
  st.reason = std::move(reason);
}

void WriterLoop(std::shared_ptr<WriterState> st) {
  Clock::duration delay = kFirstRetry;
  Clock::time_point retryAt{};
  std::unique_lock lock(st->m);
  for (;;) {
    if (st->pending.empty()) {
      if (st->stop) break;
      st->wake.wait(lock);
      continue;
    }
    const auto now = Clock::now();
    if (st->stop && now >= st->stopBy) break;
    if (now < retryAt) {
      st->wake.wait_until(lock, st->stop ? std::min(retryAt, st->stopBy) : retryAt);
      continue;
    }
    StoreChanges batch = std::move(st->pending);
    st->pending = {};
    const std::uint64_t upTo = st->posted;
    lock.unlock();
    int rc = st->db.isOpen() ? SQLITE_OK : st->db.Open(st->path, Connection::Mode::Write, kWriteBusyMs);
    if (rc == SQLITE_OK) rc = st->db.Write(batch);
    std::string why = rc == SQLITE_OK ? std::string() : st->db.message();
    if (rc != SQLITE_OK) st->db.Close();  // the next try opens afresh
    lock.lock();
    if (rc == SQLITE_OK) {
      st->written = upTo;
      if (st->health.load() == Health::Retrying) Log::Info("settings store {}: saving again", st->path.string());
      SetHealth(*st, Health::Saving, {});
      delay = kFirstRetry;
      retryAt = {};
    } else {
      batch.Absorb(std::move(st->pending));
      st->pending = std::move(batch);
      // One line when saving stops working, not one per try.
      if (st->health.load() != Health::Retrying)
        Log::Warn("settings store {} cannot be written ({}); playing on from memory and retrying",
                  st->path.string(), why);
      SetHealth(*st, Health::Retrying, why);
      retryAt = Clock::now() + (st->stop ? std::chrono::duration_cast<Clock::duration>(kCloseRetry) : delay);
      delay = std::min<Clock::duration>(delay * 2, kLastRetry);
    }
    st->done.notify_all();
  }
  if (!st->pending.empty())
    Log::Error("settings store {}: the last changes could not be written before closing ({})", st->path.string(),
               st->reason);
  st->db.Close();
  st->finished = true;
  st->done.notify_all();
}

std::string AsideStamp() {
  const auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d.%03d-%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms), static_cast<int>(getpid()));
  return buf;
}

bool HasWalContent(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path.string() + "-wal", ec);
  return !ec && size > 0;
}

class SqliteSettingsStore final : public SettingsStore {
 public:
  explicit SqliteSettingsStore(const fs::path& dir) : path_(dir / FileName) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    Open();
  }

  ~SqliteSettingsStore() override {
    while (batchDepth_ > 0) CommitBatch();
    if (!writer_.joinable()) return;
    std::unique_lock lock(st_->m);
    st_->stop = true;
    st_->stopBy = Clock::now() + kCloseWait;
    st_->wake.notify_all();
    bool ended = st_->done.wait_until(lock, st_->stopBy + std::chrono::milliseconds(500), [&] { return st_->finished; });
    lock.unlock();
    if (ended) {
      writer_.join();
    } else {
      Log::Error("settings store {}: the writer did not end in time; leaving it", path_.string());
      writer_.detach();
    }
  }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int fallback) const override {
    const StoreValue* v = Find(key, StoreValue::Kind::Int);
    return v ? ClampToInt(v->i) : fallback;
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
    Stage(key, std::nullopt);
  }

  void DeleteAll() override {
    values_.clear();
    staged_.keys.clear();
    staged_.clearAll = true;
    if (batchDepth_ == 0) Post();
  }

  void BeginBatch() override { ++batchDepth_; }
  void CommitBatch() override {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) Post();
  }

  Health health() const override { return st_->health.load(); }
  Status status() const override {
    std::lock_guard lock(st_->m);
    return {st_->health.load(), st_->reason};
  }

  bool Flush(std::chrono::milliseconds timeout) override {
    Health h = st_->health.load();
    if (h == Health::ReadOnly || h == Health::NotSaving) return false;
    std::unique_lock lock(st_->m);
    const std::uint64_t target = st_->posted;
    st_->done.wait_for(lock, timeout, [&] { return st_->written >= target || st_->finished; });
    return st_->written >= target;
  }

 private:
  // --- 1. opening ----------------------------------------------------------
  void Open() {
    st_->path = path_;
    Connection db;
    int skipped = 0;
    int rc = db.Open(path_, Connection::Mode::Write, kOpenBusyMs);
    if (rc == SQLITE_OK) rc = db.Load(values_, skipped);
    if (IsDamage(rc)) {
      db.Close();
      MoveAside(db.message());
      rc = db.Open(path_, Connection::Mode::Write, kOpenBusyMs);
      if (rc == SQLITE_OK) rc = db.Load(values_, skipped);
    }
    if (rc == SQLITE_OK) {
      NoteSkipped(skipped);
      StartWriter(std::move(db));
      return;
    }
    const std::string why = db.message();
    db.Close();
    OpenDegraded(rc, why);
  }

  // The file is kept as it is. Read what can be read, so the player keeps
  // their progress, and save later if the failure may pass.
  void OpenDegraded(int rc, const std::string& why) {
    values_.clear();
    int skipped = 0;
    bool loaded = ReadOnlyLoad(skipped);
    NoteSkipped(skipped);
    std::error_code ec;
    const bool fileExists = fs::exists(path_, ec);
    const bool unwritable = IsUnwritable(rc) || ::access(path_.parent_path().c_str(), W_OK) != 0;
    if (loaded && unwritable) {
      SetHealth(*st_, Health::ReadOnly, why);
      Log::Warn("settings store {} cannot be written ({}); progress is loaded but cannot be saved", path_.string(), why);
      return;
    }
    if (loaded || !fileExists) {
      // The failure may pass (a full disk, a lock): the writer opens the file when it can.
      SetHealth(*st_, Health::Retrying, why);
      Log::Warn("settings store {} cannot be written now ({}); playing on from memory and retrying", path_.string(),
                why);
      StartWriter(Connection{});
      return;
    }
    // Unread: writing to it would put this run's defaults over the progress inside.
    SetHealth(*st_, Health::NotSaving, why);
    Log::Error("settings store {} cannot be read ({}); it is kept untouched and this run is not saved",
               path_.string(), why);
  }

  bool ReadOnlyLoad(int& skipped) {
    Connection db;
    if (db.Open(path_, Connection::Mode::Read, kReadBusyMs) == SQLITE_OK && db.Load(values_, skipped) == SQLITE_OK)
      return true;
    // Without its side files (a read-only folder) the file reads as it is,
    // which is exact only when no changes wait in the write-ahead log.
    if (HasWalContent(path_)) return false;
    return db.Open(path_, Connection::Mode::Immutable, kReadBusyMs) == SQLITE_OK &&
           db.Load(values_, skipped) == SQLITE_OK;
  }

  void NoteSkipped(int skipped) {
    if (skipped > 0)
      Log::Warn("settings store {}: {} rows are not values (no key, unknown kind or wrong type); they read as absent",
                path_.string(), skipped);
  }

  // The damaged file is kept for a person to look at, never deleted, under a
  // name no other kept file has.
  void MoveAside(const std::string& why) {
    std::string aside = path_.string() + ".corrupt-" + AsideStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_.string() + ".corrupt-" + AsideStamp() + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
      Log::Error("settings store {} is damaged ({}) and could not be moved aside: {}", path_.string(), why,
                 ec.message());
      return;
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(path_.string() + suffix, aside + suffix, ec);
    Log::Warn("settings store {} is damaged ({}); moved aside to {} and starting empty", path_.string(), why, aside);
  }

  void StartWriter(Connection db) {
    db.SetBusyWait(kWriteBusyMs);
    st_->db = std::move(db);
    writer_ = std::thread(WriterLoop, st_);
  }

  // --- 2. handing changes to the writer ------------------------------------
  const StoreValue* Find(std::string_view key, StoreValue::Kind kind) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
  }

  void Put(std::string_view key, StoreValue v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    if (it == values_.end())
      values_.emplace(std::string(key), v);
    else
      it->second = v;
    Stage(key, std::move(v));
  }

  void Stage(std::string_view key, std::optional<StoreValue> v) {
    staged_.keys.insert_or_assign(std::string(key), std::move(v));
    if (batchDepth_ == 0) Post();
  }

  void Post() {
    if (staged_.empty()) return;
    if (!writer_.joinable()) {  // read-only or unread: kept in memory only, said once at opening
      staged_ = {};
      return;
    }
    {
      std::lock_guard lock(st_->m);
      st_->pending.Absorb(std::move(staged_));
      ++st_->posted;
    }
    staged_ = {};
    st_->wake.notify_one();
  }

  fs::path path_;
  StoreValues values_;
  StoreChanges staged_;  // the open batch
  int batchDepth_ = 0;
  std::shared_ptr<WriterState> st_ = std::make_shared<WriterState>();
  std::thread writer_;
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const fs::path& dir) {
  return std::make_unique<SqliteSettingsStore>(dir);
}

}  // namespace wb
