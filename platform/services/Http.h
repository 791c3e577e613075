#pragma once
// HTTP for the online services: a request goes out on a worker thread and its
// task is done some frames later; the game reads the task in a frame step, so
// nothing on the main thread ever waits for the network. Every request has a
// time limit and a size limit on the body it takes back.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace wb {

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;             // POST only
  int timeoutMs = 5000;         // the whole exchange, connection included
  std::size_t maxBytes = 1 << 20;  // a longer body fails the request
};

struct HttpResponse {
  int status = 0;     // the server's status; 0 when none came back
  std::string body;
  std::string etag;   // the ETag header, when the server sent one
  std::string contentType;
  int retryAfterSeconds = -1;  // the Retry-After header in seconds, when sent
  std::string error;  // why the exchange failed (no server, time-out, too big); empty when it completed
  static HttpResponse Failed(std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    return r;
  }
  bool completed() const { return error.empty() && status != 0; }
  bool ok() const { return completed() && status >= 200 && status < 300; }
};

// One request on its way. Written once by the worker, read by the game after done().
class HttpTask {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  const HttpResponse& response() const { return response_; }  // only once done()
  void Finish(HttpResponse r) {
    response_ = std::move(r);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  HttpResponse response_;
};
using HttpTaskPtr = std::shared_ptr<HttpTask>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpTaskPtr Send(HttpRequest request) = 0;
};

// No network at all: every request fails at once ("offline").
class OfflineHttpClient final : public HttpClient {
 public:
  HttpTaskPtr Send(HttpRequest request) override;
};

// For tests: answers from a handler on the calling thread, at once, and keeps
// every request it saw.
class HeadlessHttpClient final : public HttpClient {
 public:
  std::function<HttpResponse(const HttpRequest&)> handler;  // unset: offline
  std::vector<HttpRequest> requests;
  HttpTaskPtr Send(HttpRequest request) override;
};

// libcurl on one worker thread (platform/backend/curl). Dropping it cancels
// what is still on its way and joins the thread.
std::unique_ptr<HttpClient> OpenCurlHttpClient(std::string userAgent);

}  // namespace wb
