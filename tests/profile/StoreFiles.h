#pragma once
// Store files as another program sees them: SQL run on the file by a separate
// process (python3's sqlite3, as a person or a second tool would), a lock held
// by such a process, the process's file-size limit as a full disk, and a
// child without root's rights for read-only folders. Also a log sink that
// counts what the store says.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace wb::test {

// Runs `sql` on the store file in a separate python3 process; true on success.
inline bool RunSql(const std::filesystem::path& db, const std::string& sql) {
  pid_t child = fork();
  if (child == 0) {
    execlp("python3", "python3", "-c",
           "import sqlite3, sys\n"
           "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
           "c.executescript(sys.argv[2])\n"
           "c.close()\n",
           db.c_str(), sql.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Another process holding a lock on the store file until this ends.
// `readers` also shuts readers out (an exclusive locking mode); otherwise only
// writers wait, as behind any long write.
class HeldLock {
 public:
  HeldLock(const std::filesystem::path& db, bool readers) {
    const std::filesystem::path marker = db.string() + ".held";
    std::filesystem::remove(marker);
    pid_ = fork();
    if (pid_ == 0) {
      execlp("python3", "python3", "-c",
             "import sqlite3, sys, time\n"
             "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "if sys.argv[3] == '1': c.execute('PRAGMA locking_mode=EXCLUSIVE')\n"
             "c.execute('BEGIN EXCLUSIVE')\n"
             "open(sys.argv[2], 'w').close()\n"
             "time.sleep(60)\n",
             db.c_str(), marker.c_str(), readers ? "1" : "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    held_ = std::filesystem::exists(marker);
  }
  ~HeldLock() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// While it lives, files of this process cannot grow past `bytes`: writes fail
// as on a full disk.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { End(); }
  void End() {
    if (ended_) return;
    setrlimit(RLIMIT_FSIZE, &old_);
    ended_ = true;
  }

 private:
  rlimit old_{};
  bool ended_ = false;
};

// Runs `body` in a child process without root's rights (root writes anywhere,
// so a read-only folder means nothing to it); the child's gtest failures come
// back as its exit status. Returns true when the body passed.
template <class F>
bool AsUnprivilegedChild(F body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Collects the log lines written while it lives.
class LogLines {
 public:
  LogLines() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogLines() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
  }
  // Lines at warning or above that contain `text`.
  int Count(const std::string& text) const {
    std::lock_guard lock(sink_->m);
    int n = 0;
    for (const std::string& l : sink_->lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    mutable std::mutex m;
    std::vector<std::string> lines;
    void sink_it_(const spdlog::details::log_msg& msg) override {
      if (msg.level < spdlog::level::warn) return;
      std::lock_guard lock(m);
      lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace wb::test
