// The cold start of the real program: launched fresh each iteration (fork and
// exec), it runs one frame and writes --startup-report; the time counted is
// from the launch to that first frame (the report's monotonic stamp against
// ours), so the loader's work before main() is in it and the shutdown is not.
//   first: a new data folder each launch (a first run creates its store)
//   again: one folder kept (a returning player's store exists)
// Windowed cases run only with a DISPLAY (xvfb-run, or a desktop); they are
// skipped otherwise. Counters: median_ms / min_ms / max_ms of the first frame,
// before_main_ms, and each boot step's median (<step>_ms).
// Targets: headless <= 80 ms, windowed <= 350 ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Launch {
  bool ok = false;
  double firstFrameMs = 0, beforeMainMs = 0;
  std::vector<std::pair<std::string, double>> steps;
};

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

fs::path NewFolder() {
  std::string pattern = (fs::temp_directory_path() / "wallbow-cold-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

Launch LaunchOnce(bool windowed, const fs::path& dataDir, const fs::path& report) {
  std::vector<std::string> args = {WALLBOW_EXE, "--data-dir", dataDir.string(), "--frames", "1",
                                   "--startup-report", report.string()};
  if (!windowed) args.push_back("--headless");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fs::remove(report);

  std::int64_t launched = NowNs();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Launch out;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return out;
  std::ifstream in(report);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("firstFrameNs") || j.value("window", false) != windowed) return out;
  out.firstFrameMs = static_cast<double>(j["firstFrameNs"].get<std::int64_t>() - launched) / 1e6;
  out.beforeMainMs = static_cast<double>(j["mainNs"].get<std::int64_t>() - launched) / 1e6;
  for (const auto& s : j["steps"]) out.steps.emplace_back(s.value("step", ""), s.value("ms", 0.0));
  out.ok = true;
  return out;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string CounterName(std::string step) {
  std::replace_if(step.begin(), step.end(), [](char c) { return c == ' ' || c == ','; }, '_');
  step.erase(std::unique(step.begin(), step.end(), [](char a, char b) { return a == '_' && b == '_'; }), step.end());
  return step + "_ms";
}

void ColdStart(benchmark::State& state, bool windowed, bool keepFolder) {
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run or on a desktop");
    return;
  }
  fs::path kept = NewFolder();
  fs::path report = kept / "startup.json";
  if (keepFolder) LaunchOnce(windowed, kept, report);  // the store exists from here on
  std::vector<double> first, beforeMain;
  std::map<std::string, std::vector<double>> steps;
  for (auto _ : state) {
    fs::path folder = keepFolder ? kept : NewFolder();
    Launch l = LaunchOnce(windowed, folder, report);
    if (!keepFolder) fs::remove_all(folder);
    if (!l.ok) {
      state.SkipWithError("the program failed or wrote no startup report");
      break;
    }
    state.SetIterationTime(l.firstFrameMs / 1000);
    first.push_back(l.firstFrameMs);
    beforeMain.push_back(l.beforeMainMs);
    for (const auto& [name, ms] : l.steps) steps[name].push_back(ms);
  }
  fs::remove_all(kept);
  if (first.empty()) return;
  state.counters["median_ms"] = Median(first);
  state.counters["min_ms"] = *std::min_element(first.begin(), first.end());
  state.counters["max_ms"] = *std::max_element(first.begin(), first.end());
  state.counters["before_main_ms"] = Median(beforeMain);
  for (const auto& [name, v] : steps) state.counters[CounterName(name)] = Median(v);
}

void BM_ColdStartHeadless(benchmark::State& state) { ColdStart(state, false, state.range(0) != 0); }
void BM_ColdStartWindowed(benchmark::State& state) { ColdStart(state, true, state.range(0) != 0); }

// Arg 0: a first run (new folder each launch); 1: again (the folder kept).
BENCHMARK(BM_ColdStartHeadless)->ArgName("again")->Arg(0)->Arg(1)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartWindowed)->ArgName("again")->Arg(0)->Arg(1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
