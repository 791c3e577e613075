/*
 * Writes a crash report from inside a signal handler and lets a later run read it back. Install
 * fills the fixed global buffers and only then hooks the signals, since OnFatal can do no more
 * than read those buffers and write to a file descriptor. NoteScene keeps the scene name current
 * through a pair of slots. PendingReport, Field and DeleteReport are ordinary code for the next
 * start, and Field relies on the "name: value" lines that OnFatal writes.
 */
#include "platform/services/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace wb {

namespace {

// Everything the handler reads is fixed-size and filled before it can run.
constexpr std::size_t kPathMax = 4096, kTextMax = 128;
char gPath[kPathMax];
char gVersion[kTextMax];
// Two slots, so that the one gSceneSlot points to is always a complete name while the other is
// being written.
char gScene[2][kTextMax];
std::atomic<int> gSceneSlot{0};
std::atomic<bool> gInstalled{false};
constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
alignas(16) char gAltStack[64 * 1024];

void Put(int fd, const char* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  // write may take only part of the text, so the rest is offered again; an error or a zero result
  // gives up on this piece.
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

void PutNumber(int fd, int v) {
  char buf[16];
  int i = sizeof buf - 1;
  buf[i] = '\0';
  bool neg = v < 0;
  // Negating as unsigned gives the right magnitude even for the smallest int, whose positive value
  // does not fit an int.
  unsigned u = neg ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  // Digits are filled in from the end: 11 puts '1' at index 14 and '1' at 13, and printing starts
  // at 13. The do loop makes 0 print as "0", and stopping at index 1 keeps a place for the sign.
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u && i > 1);
  if (neg) buf[--i] = '-';
  Put(fd, buf + i);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void CopyFixed(char* out, std::string_view s) {
  std::size_t n = std::min(s.size(), kTextMax - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
}

// Only async-signal-safe calls from here on (backtrace_symbols_fd writes
// straight to the file; backtrace itself was warmed up by Install).
void OnFatal(int sig) {
  // O_TRUNC lets a new crash replace a report that was never collected.
  int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    Put(fd, "signal: ");
    Put(fd, SignalName(sig));
    Put(fd, " (");
    PutNumber(fd, sig);
    Put(fd, ")\nversion: ");
    Put(fd, gVersion);
    Put(fd, "\nscene: ");
    Put(fd, gScene[gSceneSlot.load(std::memory_order_acquire)]);
    Put(fd, "\nbacktrace:\n");
    void* frames[64];
    int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
    ::fsync(fd);
    ::close(fd);
  }
  // The handler was installed to run once (SA_RESETHAND): the signal now ends the process.
  ::raise(sig);
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& dataDir, std::string_view version) {
  std::string path = (dataDir / kFileName).string();
  if (path.size() >= kPathMax) {
    Log::Warn("crash reports: the data folder's path is too long; no reports this run");
    return;
  }
  std::memcpy(gPath, path.c_str(), path.size() + 1);
  CopyFixed(gVersion, version);
  // A later call has already updated the path and version above, which is all it needs; the
  // handlers stay as they are.
  if (gInstalled.exchange(true)) return;
  void* warm[4];
  ::backtrace(warm, 4);  // loads the unwinder now, not inside the handler

  stack_t ss{};
  ss.ss_sp = gAltStack;
  ss.ss_size = sizeof gAltStack;
  ::sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFatal;
  // SA_ONSTACK runs the handler on gAltStack for the thread that called sigaltstack. SA_RESETHAND
  // restores the default action on entry, so a crash inside the handler cannot loop back into it.
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

bool CrashReporter::installed() { return gInstalled.load(); }

void CrashReporter::NoteScene(std::string_view scene) {
  int next = 1 - gSceneSlot.load(std::memory_order_relaxed);
  // The copy goes to the unpublished slot, so a crash halfway through still reports the previous
  // scene whole. The release store then publishes it. Two calls at once would write the same slot,
  // so callers must take turns.
  CopyFixed(gScene[next], scene);
  gSceneSlot.store(next, std::memory_order_release);
}

std::optional<std::string> CrashReporter::PendingReport(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / kFileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  // Bounds what is handed on to 64 KiB, keeping the start, where the signal, version and scene
  // lines are. An empty file gives an empty string, not nullopt.
  if (s.size() > 64 * 1024) s.resize(64 * 1024);
  return s;
}

void CrashReporter::DeleteReport(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::remove(dataDir / kFileName, ec);
  if (ec) Log::Warn("crash reports: cannot delete the sent report: {}", ec.message());
}

std::string CrashReporter::Field(std::string_view report, std::string_view name) {
  std::size_t pos = 0;
  while (pos < report.size()) {
    std::size_t end = report.find('\n', pos);
    std::string_view line = report.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // The colon must follow the name directly, so "scene" does not match "scenes: x". For
    // "version: 1.2" the name takes 7 characters and the colon and space 2, so the value starts at
    // 9. The first matching line wins.
    if (line.size() > name.size() + 1 && line.substr(0, name.size()) == name && line[name.size()] == ':')
      return std::string(line.substr(name.size() + (line.size() > name.size() + 1 && line[name.size() + 1] == ' ' ? 2 : 1)));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return "";
}

}  // namespace wb
