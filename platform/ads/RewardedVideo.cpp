/*
 * Runs one video at a time through the flags loading_, loaded_ and showing_. LoadAd and Show set
 * them and call the backend, whose reports are queued under a lock; Pump takes the queue and
 * Deliver updates the flags and calls the handlers.
 */
#include "platform/ads/RewardedVideo.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/HeadlessVideoBackend.h"

namespace wb {

RewardedVideo& RewardedVideo::Get() { return Engine::Current().State<RewardedVideo>(); }

RewardedVideo::RewardedVideo() : backend_(std::make_unique<HeadlessVideoBackend>()) {}
RewardedVideo::~RewardedVideo() = default;

void RewardedVideo::Use(std::unique_ptr<RewardedVideoBackend> backend) {
  if (!backend) return;
  backend_ = std::move(backend);
  loading_ = loaded_ = showing_ = false;
  std::lock_guard lock(*queueLock_);
  // Reports still queued from the replaced backend are dropped, so they cannot change the flags
  // just reset.
  queue_->clear();
}

void RewardedVideo::LoadAd(const AdRequest&, const std::string& unitId) {
  if (loading_ || loaded_ || showing_) return;
  loading_ = true;
  ++loadsAsked_;
  backend_->Load(unitId, [this](AdReport r) { PostReport(std::move(r)); });
}

bool RewardedVideo::Show() {
  if (!loaded_ || showing_) return false;
  loaded_ = false;
  showing_ = true;
  backend_->Show([this](AdReport r) { PostReport(std::move(r)); });
  return true;
}

int RewardedVideo::On(AdReportKind kind, Handler handler) {
  handlers_.push_back({nextId_, kind, std::move(handler)});
  return nextId_++;
}

void RewardedVideo::Remove(int id) {
  for (Slot& s : handlers_)
    if (s.id == id) s.handler = nullptr;  // swept after delivery
}

void RewardedVideo::PostReport(AdReport r) {
  std::lock_guard lock(*queueLock_);
  queue_->push_back(std::move(r));
}

void RewardedVideo::Pump(float unscaledDt) {
  // Ticked before the queue is taken, so what the backend posts here is delivered in this same
  // Pump.
  backend_->Tick(unscaledDt);
  std::vector<AdReport> due;
  {
    // The lock covers only the swap. A handler may call Show, and a backend may post from inside
    // it; with the lock held that would deadlock. Such a report waits for the next Pump.
    std::lock_guard lock(*queueLock_);
    due.swap(*queue_);
  }
  for (const AdReport& r : due) Deliver(r);
  std::erase_if(handlers_, [](const Slot& s) { return !s.handler; });
}

void RewardedVideo::Deliver(const AdReport& r) {
  switch (r.kind) {
    case AdReportKind::Loaded: loading_ = false, loaded_ = true; break;
    case AdReportKind::FailedToLoad:
      loading_ = false;
      Log::Info("ads: no video ({})", r.message);
      break;
    case AdReportKind::Closed: showing_ = false; break;
    default: break;
  }
  // By index: a handler may add another; new ones hear the next report.
  const std::size_t n = handlers_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (handlers_[i].kind == r.kind && handlers_[i].handler) {
      // Called through a copy, because the handler may remove itself or add others and so
      // reallocate handlers_.
      Handler h = handlers_[i].handler;
      h(r);
    }
}

}  // namespace wb
