/*
 * Simulates a video network with a countdown: Load arms a timer, Tick runs it down and posts one
 * answer, and Show, Finish and Abandon post the reports of a playing video through the callback
 * stored by Show.
 */
#include "platform/ads/HeadlessVideoBackend.h"

namespace wb {

HeadlessVideoBackend::HeadlessVideoBackend(AdsOptions o) : options(o), fillRandom_(o.seed) {}

void HeadlessVideoBackend::Load(const std::string& unitId, const Post& post) {
  unit_ = unitId;
  loadPost_ = post;
  // Held at 0 or more because a negative value means no load is pending; with latency 0 the next
  // Tick answers.
  loadLeft_ = options.latency > 0 ? options.latency : 0;
  ++loads_;
}

void HeadlessVideoBackend::Tick(float dt) {
  if (loadLeft_ < 0) return;
  loadLeft_ -= dt;
  if (loadLeft_ > 0) return;
  loadLeft_ = -1;
  // Drawn for every load, so a forced failure does not shift later fills.
  const bool filled = std::uniform_real_distribution<double>(0, 1)(fillRandom_) < options.fill;
  if (failNextLoads > 0) {
    --failNextLoads;
    loadPost_(AdReport::Make(AdReportKind::FailedToLoad, "injected failure"));
  } else if (!filled) {
    loadPost_(AdReport::Make(AdReportKind::FailedToLoad, "no fill"));
  } else {
    loadPost_(AdReport::Make(AdReportKind::Loaded));
  }
}

void HeadlessVideoBackend::Show(const Post& post) {
  showPost_ = post;
  showing_ = true;
  post(AdReport::Make(AdReportKind::Opened));
}

void HeadlessVideoBackend::Finish() {
  if (!showing_) return;
  // Cleared before posting, so a second Finish or Abandon reports nothing. The reward goes out
  // ahead of the close.
  showing_ = false;
  showPost_(AdReport::Make(AdReportKind::Rewarded));
  showPost_(AdReport::Make(AdReportKind::Closed));
}

void HeadlessVideoBackend::Abandon() {
  if (!showing_) return;
  showing_ = false;
  showPost_(AdReport::Make(AdReportKind::Closed));
}

}  // namespace wb
