/*
 * Two clients that need no network: each finishes its task before returning it, so done() is true
 * at once and callers run the same path as with a real request.
 */
#include "platform/services/Http.h"

namespace wb {

HttpTaskPtr OfflineHttpClient::Send(HttpRequest) {
  auto task = std::make_shared<HttpTask>();
  HttpResponse r;
  r.error = "offline";
  task->Finish(std::move(r));
  return task;
}

HttpTaskPtr HeadlessHttpClient::Send(HttpRequest request) {
  auto task = std::make_shared<HttpTask>();
  HttpResponse r;
  if (handler) {
    r = handler(request);
    if (r.completed() && r.body.size() > request.maxBytes) r = HttpResponse::Failed("body over the size limit");
  } else {
    r.error = "offline";
  }
  // Moved only now, because the handler and the size check above still read the request.
  requests.push_back(std::move(request));
  task->Finish(std::move(r));
  return task;
}

}  // namespace wb
