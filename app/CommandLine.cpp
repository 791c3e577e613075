/*
 * Turns the program's arguments into one settings struct and finds the data folder and language
 * from the environment. Parsing never stops at a bad argument: it adds a line to the error list
 * and goes on, so one run can report several mistakes. A caller therefore has to look at that list
 * before using the settings, after the scene check has had its chance to add to it. Refusing
 * prints the collected lines with the usage text and hands back the exit status.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/services/WebAddress.h"

namespace wb {

namespace {

// Digits with an optional leading '-' and nothing else: no blanks, no '+', no
// trailing text; a number past the 64-bit range is not a number.
bool ParseInt(std::string_view text, long long& out) {
  // from_chars stops at the first character it cannot use and still reports success, so "12ab" is
  // caught only because p falls short of end. In that case out already holds 12, so callers may
  // trust it only when the result is true.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

// A whole number in [lo, hi], or an error naming the option and the range.
bool ParseInRange(std::string_view option, std::string_view text, long long lo, long long hi, long long& out,
                  std::vector<std::string>& errors) {
  // An out-of-range number is left in out as well; the callers below read it only after a true
  // result.
  if (ParseInt(text, out) && out >= lo && out <= hi) return true;
  errors.push_back(std::string(option) + " takes a whole number from " + std::to_string(lo) + " to " +
                   std::to_string(hi) + ", not '" + std::string(text) + "'");
  return false;
}

// A finite number in [lo, hi] (decimal or with an exponent), or an error.
bool ParseRealInRange(std::string_view option, std::string_view text, double lo, double hi, double& out,
                      std::vector<std::string>& errors) {
  const char* end = text.data() + text.size();
  // Parsed into a local first, so a refused value leaves the setting's default in place.
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (!text.empty() && ec == std::errc() && p == end && std::isfinite(v) && v >= lo && v <= hi) {
    out = v;
    return true;
  }
  // A stream prints the limits as "0 to 60", where std::to_string would give "0.000000 to
  // 60.000000".
  std::ostringstream range;
  range << lo << " to " << hi;
  errors.push_back(std::string(option) + " takes a number from " + range.str() + ", not '" + std::string(text) + "'");
  return false;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the
  // second number, which ParseInt refuses.
  auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string_view::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  // Checked while still 64 bits wide, so the casts to int below cannot lose anything. Width and
  // height are written together or not at all.
  auto side = [](long long v) { return v >= CommandLine::kMinWindowSide && v <= CommandLine::kMaxWindowSide; };
  if (!side(w) || !side(h)) return false;
  width = static_cast<int>(w), height = static_cast<int>(h);
  return true;
}

// Takes exactly four whole numbers and sets out only once all of them have passed.
bool ParseSafeArea(std::string_view text, std::optional<ui::EdgeInsets>& out) {
  float edges[4];
  for (int i = 0; i < 4; ++i) {
    // The first three numbers must each end at a comma and the fourth takes all that is left. So
    // "0,0,40" fails for want of a third comma, and "0,0,40,20,5" fails because "20,5" is not a
    // number.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    long long n = 0;
    if (comma == std::string_view::npos || !ParseInt(text.substr(0, comma), n) || n < 0 ||
        n > CommandLine::kMaxWindowSide)
      return false;
    edges[i] = static_cast<float>(n);
    text = i < 3 ? text.substr(comma + 1) : std::string_view{};
  }
  out = ui::EdgeInsets{edges[0], edges[1], edges[2], edges[3]};
  return true;
}

// The match is exact and case counts: "info" passes, "INFO" does not.
bool IsLogLevel(std::string_view level) {
  for (const char* l : CommandLine::kLogLevels)
    if (level == l) return true;
  return false;
}

}  // namespace

const char* CommandLine::Usage() {
  // The ranges and defaults in this text are typed by hand, not built from the constants, so a
  // change to a limit such as kMaxFrames or kMaxThreads has to be repeated here.
  return "usage: wallbow [options]\n"
         "  --headless            no window, no sound device, fixed frame time 1/60 s\n"
         "  --data-dir DIR        settings store and logs (default ~/.local/share/wallbow)\n"
         "  --scene NAME          start in that scene instead of the first\n"
         "  --frames N            stop after N frames (0 to 1000000000)\n"
         "  --seed N              seed of the random generator, 0 to 4294967295 (default 1)\n"
         "  --report FILE         write a JSON report of the run at exit\n"
         "  --startup-report FILE write the time of each boot step up to the first frame (JSON)\n"
         "  --lang en|es          system language as the game sees it\n"
         "  --screenshot FILE     save the last frame as PNG at exit\n"
         "  --input-script FILE   replay recorded input events (at most 16 MiB, lines of 1024 bytes)\n"
         "  --services URL        the online services (https, or http to this machine)\n"
         "  --fixed-step          in a window too, every frame lasts 1/60 s\n"
         "  --autoplay            let the bot play the level\n"
         "  --autoplay-spare-door the bot spares the door-only zombies until the main door falls\n"
         "  --autoplay-powerups   the bot also uses every power-up it owns once, through the window\n"
         "  --size WxH            window size, each side 64 to 16384 (default 1280x720)\n"
         "  --fullscreen          start in full screen (Alt+Enter switches)\n"
         "  --no-vsync            do not wait for the display between frames\n"
         "  --max-fps N           cap the frame rate, 0 to 1000 (0: no cap)\n"
         "  --draw-from N         in a window, draw only from frame N on (0 to 1000000000)\n"
         "  --msaa N              edge smoothing samples: 0, 2, 4 or 8 (default 4)\n"
         "  --safe-area L,R,T,B   window pixels the device keeps at each edge (a phone's notch)\n"
         "  --threads N           threads for the frame's work, 1 to 64 (default: up to 4); any gives the same run\n"
         "  --log LEVEL           debug, info, warn, error or off (default info)\n"
         "  --ads-fill F          share of rewarded-video loads that find a video, 0 to 1 (default 1)\n"
         "  --ads-latency S       seconds from a video load to its answer, 0 to 60 (default 0.5)\n"
         "  --export-sounds DIR   write every sound and music of the game to DIR as WAV, and quit\n"
         "  --help                this text\n"
         "A value out of range, an unknown option or an unreadable input script stops\n"
         "the start with exit status 2.\n";
}

// A repeated option overwrites its earlier value, but an error from the earlier one stays in the
// list.
CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // The option's value: the next argument, unless it is missing, empty or
    // another option (a forgotten value must not swallow the next flag).
    auto value = [&]() -> const char* {
      // In "--scene --headless" the scene is reported as missing and --headless still takes effect
      // on the next turn. Only a double dash counts as another option, so "-5" reaches the number
      // check and gets the clearer range message.
      bool present = i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--";
      // Moves the loop's own index, so the value is not read again as an argument.
      if (present && argv[i + 1][0] != '\0') return argv[++i];
      if (present) ++i;  // an empty value is that option's, not an argument of its own
      c.errors.push_back(std::string(a) + " needs a value");
      return nullptr;
    };
    // Scratch for the number options; it reaches a setting only after its check has passed.
    long long n = 0;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--fullscreen") {
      c.fullscreen = true;
    } else if (a == "--fixed-step") {
      c.fixedStep = true;
    } else if (a == "--no-vsync") {
      c.noVsync = true;
    } else if (a == "--help" || a == "-h") {
      c.showHelp = true;
    } else if (a == "--autoplay-powerups") {
      // Each of the two bot variants switches the bot on too, so --autoplay need not be given
      // beside it.
      c.autoplay = c.autoplayPowerUps = true;
    } else if (a == "--autoplay-spare-door") {
      c.autoplay = c.autoplaySpareDoor = true;
    } else if (a == "--data-dir") {
      if (auto v = value()) c.dataDir = v;
    } else if (a == "--scene") {
      if (auto v = value()) c.scene = v;
    } else if (a == "--report") {
      if (auto v = value()) c.report = v;
    } else if (a == "--startup-report") {
      if (auto v = value()) c.startupReport = v;
    } else if (a == "--screenshot") {
      if (auto v = value()) c.screenshot = v;
    } else if (a == "--export-sounds") {
      if (auto v = value()) c.exportSounds = v;
    } else if (a == "--input-script") {
      if (auto v = value()) c.inputScript = v;
    } else if (a == "--services") {
      if (auto v = value()) {
        // A refused address is shown through RedactedAddress, unlike other refused values, which
        // are quoted as typed.
        if (IsFetchableAddress(v))
          c.services = v;
        else
          c.errors.push_back("--services takes an https address (or http to this machine), not '" +
                             RedactedAddress(v) + "'");
      }
    } else if (a == "--log") {
      if (auto v = value()) {
        if (IsLogLevel(v))
          c.logLevel = v;
        else
          c.errors.push_back("--log takes debug, info, warn, error or off, not '" + std::string(v) + "'");
      }
    } else if (a == "--lang") {
      if (auto v = value()) {
        c.lang = v;
        // The word is already stored when it is checked, so only the error list tells that it was
        // refused.
        if (c.lang != "en" && c.lang != "es") c.errors.push_back("--lang takes en or es, not '" + c.lang + "'");
      }
    } else if (a == "--ads-fill") {
      if (auto v = value()) ParseRealInRange(a, v, 0, 1, c.adsFill, c.errors);
    } else if (a == "--ads-latency") {
      if (auto v = value()) ParseRealInRange(a, v, 0, kMaxAdsLatency, c.adsLatency, c.errors);
    } else if (a == "--draw-from") {
      // When the value is missing, v is null and the range check is skipped, which keeps it to the
      // one "needs a value" error. The number options below work the same way.
      if (auto v = value(); v && ParseInRange(a, v, 0, kMaxFrames, n, c.errors)) c.drawFrom = static_cast<int>(n);
    } else if (a == "--max-fps") {
      if (auto v = value(); v && ParseInRange(a, v, 0, 1000, n, c.errors)) c.maxFps = static_cast<int>(n);
    } else if (a == "--threads") {
      if (auto v = value(); v && ParseInRange(a, v, 1, kMaxThreads, n, c.errors)) c.threads = static_cast<int>(n);
    } else if (a == "--msaa") {
      if (auto v = value()) {
        if (ParseInt(v, n) && (n == 0 || n == 2 || n == 4 || n == 8))
          c.msaa = static_cast<int>(n);
        else
          c.errors.push_back("--msaa takes 0, 2, 4 or 8, not '" + std::string(v) + "'");
      }
    } else if (a == "--safe-area") {
      if (auto v = value(); v && !ParseSafeArea(v, c.safeArea))
        c.errors.push_back("--safe-area takes LEFT,RIGHT,TOP,BOTTOM, each from 0 to " + std::to_string(kMaxWindowSide) +
                           ", not '" + std::string(v) + "'");
    } else if (a == "--frames") {
      if (auto v = value(); v && ParseInRange(a, v, 0, kMaxFrames, n, c.errors)) c.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      // The upper limit is the largest 32-bit value, so the cast is exact: 4294967295 is taken and
      // 4294967296 refused.
      if (auto v = value(); v && ParseInRange(a, v, 0, UINT32_MAX, n, c.errors)) c.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--size") {
      if (auto v = value(); v && !ParseSize(v, c.width, c.height))
        c.errors.push_back("--size takes WIDTHxHEIGHT, each from " + std::to_string(kMinWindowSide) + " to " +
                           std::to_string(kMaxWindowSide) + ", not '" + std::string(v) + "'");
    } else {
      c.errors.push_back("unknown argument '" + std::string(a) + "'");
    }
  }
  // Loaded after the loop, so with several --input-script options only the last file is read. Just
  // the first of the script's errors is passed on.
  if (!c.inputScript.empty()) {
    c.script = InputScript::Load(c.inputScript);
    if (c.script.refused()) c.errors.push_back("--input-script " + c.script.errors().front().text);
  }
  return c;
}

// Kept apart from Parse because the scene names come from the caller. An empty scene means the
// default and passes; a name has to match one of the list exactly.
void CommandLine::CheckScene(const std::vector<std::string>& sceneNames) {
  if (scene.empty()) return;
  for (const auto& n : sceneNames)
    if (n == scene) return;
  std::string known;
  // The separator is left out before the first name, giving "A, B" for two scenes.
  for (const auto& n : sceneNames) known += (known.empty() ? "" : ", ") + n;
  errors.push_back("--scene: there is no scene '" + scene + "' (scenes: " + known + ")");
}

// Only prints and returns the status; ending the program is up to the caller. With no errors it
// prints the usage alone.
int CommandLine::Refuse() const {
  for (const auto& e : errors) std::fprintf(stderr, "wallbow: %s\n", e.c_str());
  std::fputs(Usage(), stderr);
  return kRefusedStatus;
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and in the two steps below, so the
  // search moves on. The last resort, with no home folder known, is the system's temporary folder.
  if (const char* d = std::getenv("WALLBOW_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "wallbow";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/wallbow";
  return std::filesystem::temp_directory_path() / "wallbow";
}

std::string SystemLanguageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is not empty decides alone: with LC_ALL set to "C" and LANG to
    // "es_ES.UTF-8" the answer is "en", because LANG is not reached.
    if (!v || !*v) continue;
    std::string_view s(v);
    return s.substr(0, 2) == "es" ? "es" : "en";
  }
  return "en";
}

}  // namespace wb
