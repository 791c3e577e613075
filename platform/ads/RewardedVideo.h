#pragma once
// Rewarded videos: one video object per engine (RewardedVideo::Get()) over a
// backend that fills and plays videos. The backend may report from any
// thread; its reports wait in a queue and reach the handlers only in Pump,
// which the game calls from a frame step, so a reward or a close never runs
// in the middle of another component's step.
//
// Life of one video: LoadAd -> (latency) Loaded or FailedToLoad -> Show ->
// Opened -> Rewarded (only when watched to the end) -> Closed. A closed video
// is gone: the next one needs its own LoadAd.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wb {

// An ad request; empty (no targeting), as the game sends it.
struct AdRequest {};

// What the backend says a video paid; the game pays its own reward instead.
struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

enum class AdReportKind { Loaded, FailedToLoad, Opened, Rewarded, Closed };

struct AdReport {
  AdReportKind kind = AdReportKind::Loaded;
  AdReward reward;      // Rewarded
  std::string message;  // FailedToLoad: why
  static AdReport Make(AdReportKind kind, std::string message = {}) {
    AdReport r;
    r.kind = kind;
    r.message = std::move(message);
    return r;
  }
};

// Loading and playing options shared by the backends.
struct AdsOptions {
  double fill = 1;        // 0..1: share of loads that find a video
  double latency = 0.5;   // s (unscaled) from LoadAd to its answer, 0..60
  double watch = 5;       // s (unscaled) of a house video before it pays and may be closed, 0.5..60
  unsigned seed = 1;      // the fill's own generator, apart from the game's
  static constexpr double kMaxLatency = 60;
};

class RewardedVideoBackend {
 public:
  using Post = std::function<void(AdReport)>;  // thread-safe
  virtual ~RewardedVideoBackend() = default;
  virtual void Load(const std::string& unitId, const Post& post) = 0;
  virtual void Show(const Post& post) = 0;
  // Main thread, once per Pump, with unscaled seconds.
  virtual void Tick(float /*unscaledDt*/) {}
  virtual const char* name() const = 0;
};

class RewardedVideo {
 public:
  // The current engine's video object; its backend is the headless one until Use.
  static RewardedVideo& Get();
  RewardedVideo();
  ~RewardedVideo();

  void Use(std::unique_ptr<RewardedVideoBackend> backend);
  RewardedVideoBackend& backend() { return *backend_; }

  // A load while one is loading, loaded or showing is ignored (one video at a time).
  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const { return loaded_; }
  bool IsShowing() const { return showing_; }
  bool IsLoading() const { return loading_; }
  // Shows the loaded video; false (and nothing shown) when none is loaded.
  bool Show();

  using Handler = std::function<void(const AdReport&)>;
  // Handlers by kind; the id removes it again. Removing inside a handler is safe.
  int On(AdReportKind kind, Handler handler);
  void Remove(int id);

  // Runs the backend's clock, then hands every queued report to the handlers.
  void Pump(float unscaledDt);

  int loadsAsked() const { return loadsAsked_; }

 private:
  void PostReport(AdReport r);
  void Deliver(const AdReport& r);

  std::unique_ptr<RewardedVideoBackend> backend_;
  std::shared_ptr<std::mutex> queueLock_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<AdReport>> queue_ = std::make_shared<std::vector<AdReport>>();
  struct Slot {
    int id;
    AdReportKind kind;
    Handler handler;
  };
  std::vector<Slot> handlers_;
  int nextId_ = 1;
  bool loading_ = false, loaded_ = false, showing_ = false;
  int loadsAsked_ = 0;
};

}  // namespace wb
