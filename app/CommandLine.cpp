#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace wb {

namespace {
bool ParseInt(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: wallbow [options]\n"
         "  --headless            no window, no sound device, fixed frame time 1/60 s\n"
         "  --data-dir DIR        settings store and logs (default ~/.local/share/wallbow)\n"
         "  --scene NAME          start in that scene instead of the first\n"
         "  --frames N            stop after N frames\n"
         "  --seed N              seed of the random generator (default 1)\n"
         "  --report FILE         write a JSON report of the run at exit\n"
         "  --lang en|es          system language as the game sees it\n"
         "  --screenshot FILE     save the last frame as PNG at exit\n"
         "  --input-script FILE   replay recorded input events\n"
         "  --fixed-step          in a window too, every frame lasts 1/60 s\n"
         "  --autoplay            let the bot play the level\n"
         "  --autoplay-spare-door the bot spares the door-only zombies until the main door falls\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --fullscreen          start in full screen (Alt+Enter switches)\n"
         "  --no-vsync            do not wait for the display between frames\n"
         "  --max-fps N           cap the frame rate (0: no cap)\n"
         "  --msaa N              edge smoothing samples: 0, 2, 4 or 8 (default 4)\n"
         "  --log LEVEL           debug, info, warn, error or off (default info)\n"
         "  --help                this text\n";
}

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 < argc) return argv[++i];
      c.errors.push_back(std::string(a) + " needs a value");
      return nullptr;
    };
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
    } else if (a == "--data-dir") {
      if (auto v = value()) c.dataDir = v;
    } else if (a == "--scene") {
      if (auto v = value()) c.scene = v;
    } else if (a == "--report") {
      if (auto v = value()) c.report = v;
    } else if (a == "--screenshot") {
      if (auto v = value()) c.screenshot = v;
    } else if (a == "--input-script") {
      if (auto v = value()) c.inputScript = v;
    } else if (a == "--log") {
      if (auto v = value()) c.logLevel = v;
    } else if (a == "--lang") {
      if (auto v = value()) {
        c.lang = v;
        if (c.lang != "en" && c.lang != "es") c.errors.push_back("--lang takes en or es");
      }
    } else if (a == "--autoplay-spare-door") {
      c.autoplay = c.autoplaySpareDoor = true;
    } else if (a == "--max-fps") {
      if (auto v = value()) {
        if (!ParseInt(v, n) || n < 0 || n > 1000)
          c.errors.push_back("--max-fps takes a whole number from 0 to 1000");
        else
          c.maxFps = static_cast<int>(n);
      }
    } else if (a == "--msaa") {
      if (auto v = value()) {
        if (!ParseInt(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
          c.errors.push_back("--msaa takes 0, 2, 4 or 8");
        else
          c.msaa = static_cast<int>(n);
      }
    } else if (a == "--frames" || a == "--seed") {
      if (auto v = value()) {
        if (!ParseInt(v, n) || n < 0) {
          c.errors.push_back(std::string(a) + " takes a whole number >= 0");
        } else if (a == "--frames") {
          c.frames = static_cast<int>(n);
        } else {
          c.seed = static_cast<std::uint32_t>(n);
        }
      }
    } else if (a == "--size") {
      if (auto v = value()) {
        std::string s = v;
        auto x = s.find('x');
        long long w = 0, h = 0;
        if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) || !ParseInt(s.substr(x + 1).c_str(), h) ||
            w < 64 || h < 64)
          c.errors.push_back("--size takes WIDTHxHEIGHT");
        else
          c.width = static_cast<int>(w), c.height = static_cast<int>(h);
      }
    } else {
      c.errors.push_back("unknown argument " + std::string(a));
    }
  }
  return c;
}

std::filesystem::path DefaultDataDir() {
  if (const char* d = std::getenv("WALLBOW_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "wallbow";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/wallbow";
  return std::filesystem::temp_directory_path() / "wallbow";
}

std::string SystemLanguageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view s(v);
    return s.substr(0, 2) == "es" ? "es" : "en";
  }
  return "en";
}

}  // namespace wb
