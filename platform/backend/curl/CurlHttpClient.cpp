// libcurl on one worker thread: a multi handle runs every request at once,
// each with its time limit and its body limit; finished tasks are handed
// back through HttpTask, which the game reads in a frame step.
// The library is loaded when the first client opens: a run that never goes
// online does not load it and its TLS and name libraries at start.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <type_traits>

#include "platform/Log.h"
#include "platform/services/Http.h"

namespace wb {

namespace {

// libcurl's entry points, from the library loaded by name (its soname).
struct CurlApi {
  // Null until Load opens the library, which is how the destructor knows whether there is anything
  // to close.
  void* library = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  CurlApi() = default;
  // Not copyable: two copies would hold one handle, and each would call dlclose on it.
  CurlApi(const CurlApi&) = delete;
  CurlApi& operator=(const CurlApi&) = delete;
  ~CurlApi() {
    if (library) dlclose(library);
  }

  // False, with the reason, when the library or one of its entry points is missing.
  bool Load(std::string& error) {
    library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* e = dlerror();
      error = e ? e : "libcurl.so.4 not found";
      return false;
    }
    bool ok = true;
    // Looks up one entry point and casts it to the type of the pointer it fills. The lookups go on
    // after a miss, but `ok` is false by then, so `error` keeps the first missing name.
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
      if (!fn && ok) error = std::string("libcurl has no ") + name;
      ok = ok && fn;
    };
    find(global_init, "curl_global_init");
    find(global_cleanup, "curl_global_cleanup");
    find(easy_init, "curl_easy_init");
    find(easy_setopt, "curl_easy_setopt");
    find(easy_getinfo, "curl_easy_getinfo");
    find(easy_cleanup, "curl_easy_cleanup");
    find(easy_strerror, "curl_easy_strerror");
    find(multi_init, "curl_multi_init");
    find(multi_add_handle, "curl_multi_add_handle");
    find(multi_remove_handle, "curl_multi_remove_handle");
    find(multi_perform, "curl_multi_perform");
    find(multi_info_read, "curl_multi_info_read");
    find(multi_poll, "curl_multi_poll");
    find(multi_wakeup, "curl_multi_wakeup");
    find(multi_cleanup, "curl_multi_cleanup");
    find(slist_append, "curl_slist_append");
    find(slist_free_all, "curl_slist_free_all");
    return ok;
  }
};

// One request from Send to End. It stays at one heap address while its unique_ptr moves from
// incoming_ to running_, so libcurl can hold plain pointers into it.
struct Transfer {
  HttpRequest request;
  HttpTaskPtr task;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool oversize = false;
};

// With maxBytes 1000 and 900 bytes held, a piece of 100 is kept, while one of 101 is refused
// whole. libcurl reports the refusal as a mere write error, so `oversize` is what tells End the
// real cause.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->response.body.size() + n > t->request.maxBytes) {
    t->oversize = true;
    return 0;  // stops the transfer
  }
  t->response.body.append(data, n);
  return n;
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// `name` must be in lower case, since only the line's letters are folded. The length and colon
// test keeps the loop in range and rejects longer names: "ETag: x" matches "etag", "etagged: x"
// does not.
bool HeaderIs(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  // An overlong line is ignored but reported as consumed; any other count would make libcurl abort
  // the transfer.
  if (line.size() > 4096) return size * count;
  auto value = [&](std::string_view name) { return Trimmed(line.substr(name.size() + 1)); };
  if (HeaderIs(line, "etag"))
    t->response.etag = value("etag");
  else if (HeaderIs(line, "content-type"))
    t->response.contentType = value("content-type");
  else if (HeaderIs(line, "retry-after")) {
    std::string v = value("retry-after");
    // At most six digits pass, so the value stays within 999999 and stoi cannot overflow. The
    // header's date form leaves the field as it was.
    if (!v.empty() && v.size() < 7 && std::all_of(v.begin(), v.end(), ::isdigit)) t->response.retryAfterSeconds = std::stoi(v);
  }
  return size * count;
}

// The worker does all transfer work on the multi handle. While it runs, other threads reach that
// handle only through multi_wakeup, which libcurl allows from any thread.
class CurlHttpClient final : public HttpClient {
 public:
  // `curl` loaded; each client holds the library (and libcurl's global
  // state, counted by libcurl itself) while it lives.
  CurlHttpClient(std::unique_ptr<CurlApi> curl, std::string userAgent)
      : curl_(std::move(curl)), userAgent_(std::move(userAgent)) {
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    // Started last, when the multi handle exists and the members declared after worker_ are
    // already initialised.
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    // Ends a poll in progress so that join returns soon. The multi handle may be cleaned up only
    // after the join, because Run uses it until its end.
    curl_->multi_wakeup(multi_);
    worker_.join();
    curl_->multi_cleanup(multi_);
    curl_->global_cleanup();
  }

  HttpTaskPtr Send(HttpRequest request) override {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->task = std::make_shared<HttpTask>();
    // Copied before `t` moves into the queue; from then on the worker may finish and free the
    // transfer at any time.
    HttpTaskPtr task = t->task;
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(t));
    }
    curl_->multi_wakeup(multi_);
    return task;
  }

 private:
  // Runs on the worker. The body and the header list are not copied by libcurl, so they must live
  // in the transfer until End has released the easy handle.
  void Begin(std::unique_ptr<Transfer> t) {
    CURL* e = curl_->easy_init();
    t->easy = e;
    const HttpRequest& r = t->request;
    curl_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    // Connecting gets at most 3 s of the whole limit: 10000 ms gives 3000, 1000 ms gives 1000.
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(r.timeoutMs, 3000)));
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects only to https, and few: an icon's address often moves once.
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Refuses a body whose announced size is too large before it is read; OnBody catches one that
    // announces no size.
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limit counts the unpacked bytes
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& [k, v] : r.headers) t->headers = curl_->slist_append(t->headers, (k + ": " + v).c_str());
    if (t->headers) curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (r.method == "POST") {
      curl_->easy_setopt(e, CURLOPT_POST, 1L);
      curl_->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
      // Without an explicit size libcurl would measure the body with strlen and cut it at a zero
      // byte.
      curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    curl_->multi_add_handle(multi_, e);
    running_.push_back(std::move(t));
  }

  // Turns libcurl's result into a response and hands it to the task. An HTTP status such as 404
  // sets no error here, and the status stays 0 if no answer came. The caller still owns `t` and
  // must drop it from running_.
  void End(Transfer* t, CURLcode code, bool cancelled = false) {
    HttpResponse& resp = t->response;
    long status = 0;
    curl_->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    resp.status = static_cast<int>(status);
    if (cancelled) {
      resp.error = "cancelled";
    } else if (t->oversize || code == CURLE_FILESIZE_EXCEEDED) {
      resp.error = "body over " + std::to_string(t->request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      resp.error = "no answer within " + std::to_string(t->request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
      resp.error = curl_->easy_strerror(code);
    }
    if (!resp.error.empty()) resp.body.clear();
    // The easy handle leaves the multi handle before it is freed, and the header list goes last
    // because the easy handle refers to it.
    curl_->multi_remove_handle(multi_, t->easy);
    curl_->easy_cleanup(t->easy);
    curl_->slist_free_all(t->headers);
    t->task->Finish(std::move(resp));
  }

  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        // Takes the whole queue in one swap, so Send is not held up while Begin works.
        fresh.swap(incoming_);
      }
      for (auto& t : fresh) Begin(std::move(t));
      int active = 0;
      curl_->multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl_->multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Read before End, because removing the easy handle invalidates the message `m` points to.
        CURLcode code = m->data.result;
        End(t, code);
        running_.remove_if([t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      }
      // Sleeps until a socket is ready, a wakeup comes or a second has passed. A wakeup sent
      // before this call still counts, so a request queued just after the swap is not delayed.
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Whatever is still out ends as cancelled, so no task waits for ever.
    for (auto& t : running_) End(t.get(), CURLE_ABORTED_BY_CALLBACK, true);
    std::lock_guard lock(mutex_);
    // These were queued after the last swap and have no easy handle, so they are finished without
    // End.
    for (auto& t : incoming_) t->task->Finish(HttpResponse::Failed("cancelled"));
  }

  // Declared first and so destroyed last: the library stays loaded until the other members are
  // gone.
  std::unique_ptr<CurlApi> curl_;
  std::string userAgent_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  bool stop_ = false;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::list<std::unique_ptr<Transfer>> running_;
};

}  // namespace

// Does not return null: if loading fails, the caller gets a client of the offline kind instead.
std::unique_ptr<HttpClient> OpenCurlHttpClient(std::string userAgent) {
  auto curl = std::make_unique<CurlApi>();
  std::string error;
  if (!curl->Load(error)) {
    Log::Warn("HTTP unavailable ({}); playing offline", error);
    return std::make_unique<OfflineHttpClient>();
  }
  return std::make_unique<CurlHttpClient>(std::move(curl), std::move(userAgent));
}

}  // namespace wb
