/*
 * Builds the end-of-run report from the engine's objects and writes it to disk. Components add
 * their fields first, then the run's own fields and the state hash go in. The hash depends on
 * object order as well as on names, flags and placement.
 */
#include "platform/RunReport.h"

#include <cstring>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Reportable.h"

namespace wb {

namespace {
// FNV-1a over raw bytes: floats are hashed bit for bit, so any drift shows.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    // XOR comes before the multiplication, so the position of a byte matters as well as its value.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) { Bytes(&v, sizeof v); }
};
}  // namespace

std::uint64_t HashWorldState(const Engine& engine) {
  Fnv f;
  for (const auto& o : engine.objects()) {
    if (!o) continue;
    f.Bytes(o->name().data(), o->name().size());
    f.Value(o->activeSelf());
    Vector3 p = o->transform()->position();
    Quaternion q = o->transform()->rotation();
    // Hashing number by number keeps any struct padding out of the result. Since bits are
    // compared, 0.0 and -0.0 count as different.
    f.Value(p.x), f.Value(p.y), f.Value(p.z);
    f.Value(q.w), f.Value(q.x), f.Value(q.y), f.Value(q.z);
  }
  return f.h;
}

Json BuildRunReport(const Engine& engine) {
  Json report = Json::object();
  for (const auto& o : engine.objects()) {
    if (!o) continue;
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<const Reportable*>(c.get())) r->FillReport(report);
  }
  // Set after the components have run, so these three keys replace any of the same name that a
  // component wrote.
  report["scene"] = const_cast<Engine&>(engine).scenes().activeSceneName();
  report["frames"] = engine.frameCount();
  // Kept as text because many JSON readers hold numbers as doubles, which are exact only up to
  // 2^53.
  report["stateHash"] = std::to_string(HashWorldState(engine));
  return report;
}

bool WriteRunReport(const std::filesystem::path& file, const Json& report) {
  // The temporary file sits beside the target, run.json.tmp for run.json, so the rename stays in
  // one folder and an earlier report is replaced only by a fully written one.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      Log::Error("cannot write report {}", file.string());
      return false;
    }
    out << report.dump(2) << "\n";
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) Log::Error("cannot write report {}: {}", file.string(), ec.message());
  return !ec;
}

}  // namespace wb
