// libcurl on one worker thread: a multi handle runs every request at once,
// each with its time limit and its body limit; finished tasks are handed
// back through HttpTask, which the game reads in a frame step.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/services/Http.h"

namespace wb {

namespace {

// Runs HTTP requests on a worker thread and reports each result through a shared task. Send queues
// a Transfer under the mutex and wakes the worker, whose loop starts queued transfers, drives them
// with curl and finishes those that are done. A Transfer owns all that curl points to during one
// request, so it stays at one heap address until End has released the handle. Apart from the
// wakeup call, the running worker alone uses the multi handle and running_, so neither needs the
// lock.
struct Transfer {
  HttpRequest request;
  HttpTaskPtr task;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool oversize = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // The check comes before the append, so the stored body never exceeds maxBytes: with a limit of
  // 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops the transfer.
  if (t->response.body.size() + n > t->request.maxBytes) {
    // Curl reports the stop as a plain write error; this flag lets End name the real cause.
    t->oversize = true;
    return 0;  // stops the transfer
  }
  t->response.body.append(data, n);
  return n;
}

// Header lines arrive with their line ending, which counts as space and is cut here too.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Only the line is lowered, so name must be given in lower case. The size check keeps the look at
// the colon inside the line.
bool HeaderIs(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  // An overlong line is skipped but still reported as consumed, since any other count would make
  // curl abort the transfer.
  if (line.size() > 4096) return size * count;
  auto value = [&](std::string_view name) { return Trimmed(line.substr(name.size() + 1)); };
  if (HeaderIs(line, "etag"))
    t->response.etag = value("etag");
  else if (HeaderIs(line, "content-type"))
    t->response.contentType = value("content-type");
  else if (HeaderIs(line, "retry-after")) {
    std::string v = value("retry-after");
    // At most six digits, so stoi cannot overflow. The date form of this header fails the digit
    // test and leaves the field as it was.
    if (!v.empty() && v.size() < 7 && std::all_of(v.begin(), v.end(), ::isdigit)) t->response.retryAfterSeconds = std::stoi(v);
  }
  return size * count;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::string userAgent) : userAgent_(std::move(userAgent)) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started in the constructor body, when the members declared after worker_ that Run uses are
    // already initialized.
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    // Cuts short a poll in progress. The join must come before the cleanup, because Run uses the
    // multi handle until it returns.
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  HttpTaskPtr Send(HttpRequest request) override {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->task = std::make_shared<HttpTask>();
    // Copied before the transfer is moved into the queue, after which the worker may finish and
    // destroy it at any time.
    HttpTaskPtr task = t->task;
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(multi_);
    return task;
  }

 private:
  void Begin(std::unique_ptr<Transfer> t) {
    CURL* e = curl_easy_init();
    t->easy = e;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    // Connecting gets at most 3 seconds of the total: a 10000 ms limit gives 3000, a 1000 ms limit
    // stays 1000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(r.timeoutMs, 3000)));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects only to https, and few: an icon's address often moves once.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Refuses a body whose announced length is already too large; OnBody counts the bytes that
    // really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limit counts the unpacked bytes
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& [k, v] : r.headers) t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (r.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // Curl keeps this pointer without copying the text, so the body must stay untouched in the
      // Transfer until End.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    curl_multi_add_handle(multi_, e);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers handed to curl above
    // stay valid.
    running_.push_back(std::move(t));
  }

  // Fills in the outcome, frees the curl objects and finishes the task last. An HTTP status such
  // as 404 is not an error here: error stays empty and the body is kept.
  void End(Transfer* t, CURLcode code, bool cancelled = false) {
    HttpResponse& resp = t->response;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    resp.status = static_cast<int>(status);
    if (cancelled) {
      resp.error = "cancelled";
    } else if (t->oversize || code == CURLE_FILESIZE_EXCEEDED) {
      resp.error = "body over " + std::to_string(t->request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      resp.error = "no answer within " + std::to_string(t->request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
      resp.error = curl_easy_strerror(code);
    }
    // A failed request never hands over a partial body.
    if (!resp.error.empty()) resp.body.clear();
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    t->task->Finish(std::move(resp));
  }

  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        // Taking the whole queue in one swap keeps the lock short, so Send does not wait while
        // transfers are set up.
        fresh.swap(incoming_);
      }
      for (auto& t : fresh) Begin(std::move(t));
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        CURLcode code = m->data.result;
        // End removes the handle, which invalidates m, so the result code was read first. The
        // Transfer is erased only afterwards because End still uses it.
        End(t, code);
        running_.remove_if([t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      }
      // Sleeps until there is socket activity, a curl timeout, a wakeup or one second has passed.
      // A wakeup sent before the poll starts is remembered, so a request queued just after the
      // swap is not delayed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Whatever is still out ends as cancelled, so no task waits for ever.
    for (auto& t : running_) End(t.get(), CURLE_ABORTED_BY_CALLBACK, true);
    std::lock_guard lock(mutex_);
    // These never reached Begin and have no curl handle, so their tasks are finished directly
    // instead of through End.
    for (auto& t : incoming_) t->task->Finish(HttpResponse::Failed("cancelled"));
  }

  std::string userAgent_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  bool stop_ = false;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::list<std::unique_ptr<Transfer>> running_;
};

}  // namespace

std::unique_ptr<HttpClient> OpenCurlHttpClient(std::string userAgent) {
  return std::make_unique<CurlHttpClient>(std::move(userAgent));
}

}  // namespace wb
