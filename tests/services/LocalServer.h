#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) on a port of its own, for
// the online services' tests; stopped and joined with the object. Also a
// capture of the log lines, to count what a failure says.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/services/Services.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class LocalServer {
 public:
  httplib::Server server;

  // A stop never waits long for a connection the client keeps open.
  LocalServer() {
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(0, 200000);
  }
  ~LocalServer() { Stop(); }

  // Call after the routes are set.
  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // Bound already, so connections wait in the backlog; this only shortens the first one.
    for (int i = 0; i < 200 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int port_ = 0;
  std::thread thread_;
};

// A port that refuses every connection: bound and kept (so no other test's
// server can take it while this lives), never listened on.
class ClosedPort {
 public:
  ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    base_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  }
  ~ClosedPort() { ::close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  const std::string& base() const { return base_; }

 private:
  int fd_;
  std::string base_;
};

// Steps the engine until `done` or `seconds` of wall time (the curl worker is
// real time), a millisecond between frames.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done, double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The log lines at warn and above while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    (void)HeadlessConfig();  // the tests' logger is set up on first use: before the sink joins it
    sink_->set_level(spdlog::level::warn);
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  std::size_t Count(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : lines())
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// The services of the current engine pointed at `base` through libcurl, with
// a recording desktop and a cache folder of the test's own.
inline RecordingDesktopSystem* UseServer(const std::string& base, const std::filesystem::path& cache,
                                         const std::filesystem::path& dataDir = {}) {
  auto desk = std::make_unique<RecordingDesktopSystem>();
  RecordingDesktopSystem* d = desk.get();
  Services::Get().Use(base, OpenCurlHttpClient("wallbow-test"), std::move(desk), cache, dataDir);
  return d;
}

}  // namespace wb::test
